// The JSON content files: materials and the mesh and sound sidecars.
#include "Content/ContentReaders.h"

#include <nlohmann/json.hpp>

namespace
{
using nlohmann::json;

bool ReadColor(const json& Object, const char* Key, FLinearColor& Out, std::string& Error)
{
	// An absent key counts as success and leaves Out alone, so the caller's default stands.
	// ReadNumber and ReadFlag do the same.
	if (!Object.contains(Key)) return true;
	const json& Value = Object[Key];
	if (!Value.is_array() || Value.size() < 3 || Value.size() > 4)
	{
		Error = std::string("\"") + Key + "\" must be [r, g, b]";
		return false;
	}
	float Channels[3];
	for (int I = 0; I < 3; ++I)
	{
		if (!Value[I].is_number())
		{
			Error = std::string("\"") + Key + "\" must hold numbers";
			return false;
		}
		Channels[I] = Value[I].get<float>();
	}
	// A fourth element is accepted but not read: [0.2, 0.4, 0.6, 0.5] still gets alpha 1.
	Out = FLinearColor(Channels[0], Channels[1], Channels[2], 1.0f);
	return true;
}

bool ReadNumber(const json& Object, const char* Key, float& Out, std::string& Error)
{
	if (!Object.contains(Key)) return true;
	if (!Object[Key].is_number())
	{
		Error = std::string("\"") + Key + "\" must be a number";
		return false;
	}
	Out = Object[Key].get<float>();
	return true;
}

bool ReadFlag(const json& Object, const char* Key, bool& Out, std::string& Error)
{
	if (!Object.contains(Key)) return true;
	// Only JSON true and false pass; 0, 1 and "true" are errors.
	if (!Object[Key].is_boolean())
	{
		Error = std::string("\"") + Key + "\" must be true or false";
		return false;
	}
	Out = Object[Key].get<bool>();
	return true;
}

bool ParseObject(const std::string& Text, json& Out, std::string& Error)
{
	// The false argument turns exceptions off, so bad syntax comes back as a discarded value.
	Out = json::parse(Text, nullptr, false);
	if (Out.is_discarded() || !Out.is_object())
	{
		Error = "not a JSON object";
		return false;
	}
	return true;
}
}

bool TervalonContent::ReadMaterial(const std::string& Text, FMaterialParameters& Out, std::string& Error)
{
	json Root;
	if (!ParseObject(Text, Root, Error)) return false;
	// Checked here because ReadColor would treat a missing key as success.
	if (!Root.contains("baseColor"))
	{
		Error = "\"baseColor\" is required";
		return false;
	}
	// Values are gathered in a local, so Out is untouched when a later key turns out to be bad.
	FMaterialParameters Parameters;
	Parameters.Emissive = FLinearColor(0, 0, 0, 1);
	// The chain stops at the first failure, so Error names the first bad key in this order.
	if (!ReadColor(Root, "baseColor", Parameters.BaseColor, Error) || !ReadColor(Root, "emissive", Parameters.Emissive, Error)
		|| !ReadNumber(Root, "opacity", Parameters.Opacity, Error) || !ReadNumber(Root, "roughness", Parameters.Roughness, Error)
		|| !ReadFlag(Root, "unlit", Parameters.bUnlit, Error))
	{
		return false;
	}
	// Out-of-range values are pulled in rather than rejected: an opacity of 1.5 becomes 1 and -0.2
	// becomes 0.
	Parameters.Opacity = FMath::Clamp(Parameters.Opacity, 0.0f, 1.0f);
	Parameters.Roughness = FMath::Clamp(Parameters.Roughness, 0.0f, 1.0f);
	Out = Parameters;
	return true;
}

bool TervalonContent::ReadSoundSidecar(const std::string& Text, bool& bLooping, float& Volume, std::string& Error)
{
	json Root;
	if (!ParseObject(Text, Root, Error)) return false;
	bool Looping = false;
	float Level = 1.0f;
	if (!ReadFlag(Root, "looping", Looping, Error) || !ReadNumber(Root, "volume", Level, Error)) return false;
	bLooping = Looping;
	// Volume has a floor but no ceiling: -1 becomes 0, while 2.5 stays 2.5.
	Volume = std::max(0.0f, Level);
	return true;
}

bool TervalonContent::ReadMeshSidecar(const std::string& Text, TArray<std::pair<FString, FString>>& Materials, std::string& Error)
{
	json Root;
	if (!ParseObject(Text, Root, Error)) return false;
	// Having no "materials" key is valid and yields an empty list.
	Materials.Reset();
	if (!Root.contains("materials")) return true;
	if (!Root["materials"].is_object())
	{
		Error = "\"materials\" must be an object";
		return false;
	}
	// The json type keeps object keys sorted, so pairs arrive in slot name order, not file order.
	// After a bad entry the list still holds the pairs before it, so use it only when the result
	// is true.
	for (const auto& [Slot, Path] : Root["materials"].items())
	{
		if (!Path.is_string())
		{
			Error = "material of slot \"" + Slot + "\" must be an object path";
			return false;
		}
		Materials.Add({FString(Slot), FString(Path.get<std::string>())});
	}
	return true;
}
