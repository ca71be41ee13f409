/*
 * Fills a world from a JSON level file. LoadLevel turns the map path into a file name, reads the
 * bytes and passes them to LoadLevelText, which applies the environment and then spawns the actors
 * in list order, each with its tags and components. FLevelReader carries the world, the source
 * name and the result through these steps. Problems inside an entry are printed to stderr and the
 * bad part is skipped or replaced by a default, so one mistake does not stop the load. Only an
 * unreadable file, a bad path or a wrong top-level shape makes it fail.
 */
#include "Engine/LevelLoader.h"

#include "Components/StaticMeshComponent.h"
#include "Content/ContentReaders.h"
#include "Engine/DirectionalLight.h"
#include "Engine/SkyLight.h"
#include "Engine/StaticMeshActor.h"
#include "GameFramework/PlayerStart.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace
{
using nlohmann::json;

// State for one load. It refers to the caller's world and FLevelInfo, so it must not outlive them.
// The Where text passed around names the place in the file for messages, such as "actor 3 (Tower)
// component 0".
struct FLevelReader
{
	UWorld& World;
	FString Source;
	TervalonLevel::FLevelInfo& Info;
	int32 PlayerStarts = 0;

	void Report(const std::string& Where, const std::string& Why) const
	{
		std::fprintf(stderr, "Level: %s: %s: %s\n", ToUtf8(Source).c_str(), Where.c_str(), Why.c_str());
	}

	// An optional [x, y, z] of finite numbers; false (reported) when present but malformed.
	bool ReadTriple(const json& Object, const char* Key, double (&Out)[3], const std::string& Where) const
	{
		// Absence is silent and also returns false, so callers use their default for both a
		// missing and a malformed value.
		if (!Object.contains(Key)) return false;
		const json& Value = Object[Key];
		if (!Value.is_array() || Value.size() != 3 || !Value[0].is_number() || !Value[1].is_number() || !Value[2].is_number())
		{
			Report(Where, std::string("\"") + Key + "\" must be three numbers");
			return false;
		}
		for (int I = 0; I < 3; ++I) Out[I] = Value[I].get<double>();
		if (!std::isfinite(Out[0]) || !std::isfinite(Out[1]) || !std::isfinite(Out[2]))
		{
			Report(Where, std::string("\"") + Key + "\" must be finite");
			return false;
		}
		return true;
	}

	FTransform ReadTransform(const json& Object, const std::string& Where) const
	{
		double L[3] = {0, 0, 0}, R[3] = {0, 0, 0}, S[3] = {1, 1, 1};
		// The defaults are set again on failure because ReadTriple may have filled the array
		// before finding a value that is not finite.
		if (!ReadTriple(Object, "location", L, Where)) L[0] = L[1] = L[2] = 0;
		if (!ReadTriple(Object, "rotation", R, Where)) R[0] = R[1] = R[2] = 0;
		if (!ReadTriple(Object, "scale", S, Where)) S[0] = S[1] = S[2] = 1;
		// The rotation triple is given in FRotator's argument order: pitch, yaw, roll.
		return FTransform(FRotator(R[0], R[1], R[2]), FVector(L[0], L[1], L[2]), FVector(S[0], S[1], S[2]));
	}

	bool ReadBool(const json& Object, const char* Key, bool Default, const std::string& Where) const
	{
		if (!Object.contains(Key)) return Default;
		if (!Object[Key].is_boolean())
		{
			Report(Where, std::string("\"") + Key + "\" must be true or false");
			return Default;
		}
		return Object[Key].get<bool>();
	}

	float ReadFloat(const json& Object, const char* Key, float Default, const std::string& Where) const
	{
		if (!Object.contains(Key)) return Default;
		if (!Object[Key].is_number() || !std::isfinite(Object[Key].get<double>()))
		{
			Report(Where, std::string("\"") + Key + "\" must be a number");
			return Default;
		}
		return Object[Key].get<float>();
	}

	FLinearColor ReadColor(const json& Object, const char* Key, FLinearColor Default, const std::string& Where) const
	{
		double C[3];
		if (!ReadTriple(Object, Key, C, Where)) return Default;
		// Components are not clamped, so values above 1 pass through. Alpha is fixed at 1.
		return FLinearColor(static_cast<float>(C[0]), static_cast<float>(C[1]), static_cast<float>(C[2]), 1.0f);
	}

	FString ReadString(const json& Object, const char* Key, const std::string& Where) const
	{
		if (!Object.contains(Key)) return FString();
		if (!Object[Key].is_string())
		{
			Report(Where, std::string("\"") + Key + "\" must be text");
			return FString();
		}
		return FString(Object[Key].get<std::string>());
	}

	// The class names a level file may use. An actor type missing here is reported as unknown by
	// ReadActor, so a new one needs a line here.
	UClass* ActorClass(const std::string& Name) const
	{
		if (Name == "PlayerStart") return APlayerStart::StaticClass();
		if (Name == "StaticMeshActor") return AStaticMeshActor::StaticClass();
		if (Name == "DirectionalLight") return ADirectionalLight::StaticClass();
		if (Name == "SkyLight") return ASkyLight::StaticClass();
		if (Name == "Actor") return AActor::StaticClass();
		return nullptr;
	}

	void ApplyMaterials(UStaticMeshComponent& Mesh, const json& Component, const std::string& Where) const
	{
		if (!Component.contains("materials")) return;
		if (!Component["materials"].is_object())
		{
			Report(Where, "\"materials\" must map slot names to material paths");
			return;
		}
		for (const auto& [Slot, Path] : Component["materials"].items())
		{
			if (!Path.is_string())
			{
				Report(Where, "material of slot \"" + Slot + "\" must be an object path");
				continue;
			}
			// The slot is looked up on the component, so its mesh must already be set;
			// ReadComponent calls SetStaticMesh first for this reason.
			const int32 Index = Mesh.GetMaterialIndex(FName(FString(Slot)));
			if (Index == INDEX_NONE)
			{
				Report(Where, "the mesh has no slot \"" + Slot + "\"");
				// A bad slot is skipped and the remaining ones are still applied.
				continue;
			}
			Mesh.SetMaterial(Index, LoadObject<UMaterialInterface>(nullptr, *FString(Path.get<std::string>())));
		}
	}

	template <typename T>
	T* NewComponent(AActor& Actor, const json& Component, const FString& Fallback)
	{
		FString Name = ReadString(Component, "name", "");
		T* Made = NewObject<T>(&Actor, nullptr, FName(Name.IsEmpty() ? Fallback : Name));
		// Relies on the actor having a root, which ReadActor makes sure of before it reads
		// components.
		Made->SetupAttachment(Actor.GetRootComponent());
		return Made;
	}

	void ReadComponent(AActor& Actor, const json& Component, const std::string& Where)
	{
		if (!Component.is_object() || !Component.contains("type") || !Component["type"].is_string())
		{
			Report(Where, "a component needs a \"type\"");
			return;
		}
		const std::string Type = Component["type"].get<std::string>();
		USceneComponent* Made = nullptr;
		if (Type == "StaticMesh")
		{
			UStaticMeshComponent* Mesh = NewComponent<UStaticMeshComponent>(Actor, Component, TEXT("StaticMesh"));
			const FString MeshPath = ReadString(Component, "mesh", Where);
			// Without a "mesh" path the component is still created, just with no mesh assigned.
			if (!MeshPath.IsEmpty()) Mesh->SetStaticMesh(LoadObject<UStaticMesh>(nullptr, *MeshPath));
			ApplyMaterials(*Mesh, Component, Where);
			Made = Mesh;
		}
		else if (Type == "DirectionalLight" || Type == "SkyLight")
		{
			const bool bSun = Type == "DirectionalLight";
			ULightComponentBase* Light = bSun ? static_cast<ULightComponentBase*>(Actor.FindComponentByClass<UDirectionalLightComponent>())
											  : static_cast<ULightComponentBase*>(Actor.FindComponentByClass<USkyLightComponent>());
			// A light actor's own light takes the settings; other actors get a new one.
			const bool bOwnLight = Light && Light == Actor.GetRootComponent();
			if (!bOwnLight)
			{
				Light = bSun ? static_cast<ULightComponentBase*>(NewComponent<UDirectionalLightComponent>(Actor, Component, TEXT("DirectionalLight")))
							 : static_cast<ULightComponentBase*>(NewComponent<USkyLightComponent>(Actor, Component, TEXT("SkyLight")));
			}
			// An omitted intensity becomes 10 for a directional light and 1 for a sky light.
			Light->SetIntensity(ReadFloat(Component, "intensity", bSun ? 10.0f : 1.0f, Where));
			Light->SetLightColor(ReadColor(Component, "color", FLinearColor::White, Where));
			if (bOwnLight)
			{
				Light->SetVisibility(ReadBool(Component, "visible", true, Where));
				// Returns before SetRelativeTransform: this light is the actor's root, so a
				// component transform would overwrite the placement ReadActor gave the actor.
				return;
			}
			Made = Light;
		}
		else
		{
			Report(Where, "unknown component type \"" + Type + "\"");
			return;
		}
		Made->SetRelativeTransform(ReadTransform(Component, Where));
		Made->SetVisibility(ReadBool(Component, "visible", true, Where));
	}

	void ReadActor(const json& Entry, int32 Index)
	{
		// Index is the entry's 0-based position in the list and counts skipped entries too, so
		// messages match the file.
		std::string Where = "actor " + std::to_string(Index);
		if (!Entry.is_object() || !Entry.contains("class") || !Entry["class"].is_string())
		{
			Report(Where, "an actor needs a \"class\"");
			return;
		}
		const std::string ClassName = Entry["class"].get<std::string>();
		const FString Name = ReadString(Entry, "name", Where);
		if (!Name.IsEmpty()) Where += " (" + ToUtf8(Name) + ")";
		UClass* Class = ActorClass(ClassName);
		if (!Class)
		{
			Report(Where, "unknown class \"" + ClassName + "\"");
			return;
		}
		const FTransform Transform = ReadTransform(Entry, Where);
		// The counter moves only for PlayerStart entries, as && stops at other classes. The first
		// one tests 0 > 0 and goes on; the second tests 1 > 0 and is dropped before anything is
		// spawned.
		if (Class == APlayerStart::StaticClass() && PlayerStarts++ > 0)
		{
			Report(Where, "a second PlayerStart is ignored");
			return;
		}
		FActorSpawnParameters Parameters;
		Parameters.Name = Name.IsEmpty() ? FName(FString(ClassName)) : FName(Name);
		AActor* Actor = World.SpawnActor(Class, FTransform::Identity, Parameters);
		if (!Actor) return;
		// A plain Actor may come without a root, so one is added. This is also why the actor is
		// spawned at identity and placed through its root on the next line.
		if (!Actor->GetRootComponent()) Actor->SetRootComponent(NewObject<USceneComponent>(Actor, nullptr, FName(TEXT("Root"))));
		Actor->GetRootComponent()->SetRelativeTransform(Transform);
		if (Class == APlayerStart::StaticClass())
		{
			Info.bHasPlayerStart = true;
			// The transform is recorded only once the spawn has succeeded.
			Info.PlayerStart = Transform;
		}
		ReadTags(*Actor, Entry, Where);
		Actor->SetActorHiddenInGame(ReadBool(Entry, "hidden", false, Where));
		if (!Entry.contains("components")) return;
		if (!Entry["components"].is_array())
		{
			Report(Where, "\"components\" must be a list");
			return;
		}
		int32 ComponentIndex = 0;
		for (const json& Component : Entry["components"])
		{
			ReadComponent(*Actor, Component, Where + " component " + std::to_string(ComponentIndex++));
		}
	}

	void ReadTags(AActor& Actor, const json& Entry, const std::string& Where) const
	{
		if (!Entry.contains("tags")) return;
		if (!Entry["tags"].is_array())
		{
			Report(Where, "\"tags\" must be a list of names");
			return;
		}
		for (const json& Tag : Entry["tags"])
		{
			// An entry that is not text is reported, and the other tags are still added.
			if (Tag.is_string()) Actor.Tags.Add(FName(FString(Tag.get<std::string>())));
			else Report(Where, "a tag must be text");
		}
	}

	void ReadEnvironment(const json& Root)
	{
		if (!Root.contains("environment")) return;
		const json& Env = Root["environment"];
		if (!Env.is_object())
		{
			Report("environment", "must be an object");
			return;
		}
		Tervalon::Platform::FRenderEnvironment& Out = Info.Environment;
		// Copies a colour and raises its flag only when the triple is valid, so an unset flag
		// means the file gave no usable value and the target is left alone.
		const auto Color = [&](const char* Key, bool& bSet, float (&Target)[3]) {
			double C[3];
			if (!ReadTriple(Env, Key, C, "environment")) return;
			bSet = true;
			for (int I = 0; I < 3; ++I) Target[I] = static_cast<float>(C[I]);
		};
		Color("skyColor", Out.bSkyColor, Out.SkyColor);
		Color("horizonColor", Out.bHorizonColor, Out.HorizonColor);
		Color("waterColor", Out.bWaterColor, Out.WaterColor);
		if (Env.contains("waterLevel"))
		{
			Out.WaterLevel = ReadFloat(Env, "waterLevel", 0.0f, "environment");
			// ReadFloat returns 0 for a value that is not a number, so the flag is what separates
			// that from a real level of 0.
			Out.bWaterLevel = Env["waterLevel"].is_number();
		}
	}
};
}

bool TervalonLevel::MapFile(const FString& MapObjectPath, FString& OutFile)
{
	FString Base;
	// OutFile is written only when the path resolves.
	if (!TervalonContent::ResolveObjectPath(MapObjectPath, Base)) return false;
	OutFile = Base + TEXT(".json");
	return true;
}

bool TervalonLevel::LoadLevelText(UWorld& World, const std::string& Text, const FString& SourceName, FLevelInfo& OutInfo)
{
	// Nothing here resets OutInfo, so pass a fresh one: a bHasPlayerStart left over from before
	// would hide the message below.
	FLevelReader Reader{World, SourceName, OutInfo};
	const json Root = json::parse(Text, nullptr, false);
	if (Root.is_discarded() || !Root.is_object())
	{
		Reader.Report("file", "not a JSON object");
		return false;
	}
	// Runs before the "actors" check, so OutInfo may already hold environment values when this
	// returns false.
	Reader.ReadEnvironment(Root);
	if (!Root.contains("actors") || !Root["actors"].is_array())
	{
		Reader.Report("file", "\"actors\" must be a list");
		return false;
	}
	int32 Index = 0;
	for (const json& Entry : Root["actors"]) Reader.ReadActor(Entry, Index++);
	// A missing PlayerStart is only reported; the load still succeeds.
	if (!OutInfo.bHasPlayerStart) Reader.Report("file", "no PlayerStart; the pawn starts at the origin");
	return true;
}

bool TervalonLevel::LoadLevel(UWorld& World, const FString& MapObjectPath, FLevelInfo& OutInfo)
{
	FString File;
	if (!MapFile(MapObjectPath, File))
	{
		std::fprintf(stderr, "Level: %s is not a /Game/ map path\n", ToUtf8(MapObjectPath).c_str());
		return false;
	}
	TArray<uint8> Bytes;
	if (!FFileHelper::LoadFileToArray(Bytes, *File))
	{
		std::fprintf(stderr, "Level: cannot read %s\n", ToUtf8(File).c_str());
		return false;
	}
	// The map name is set before any actor is spawned, and it stays set if the text then fails to
	// parse.
	World.SetMapName(FPaths::GetBaseFilename(File));
	// The length is passed explicitly because the loaded bytes need not end in a zero.
	return LoadLevelText(World, std::string(reinterpret_cast<const char*>(Bytes.GetData()), static_cast<std::size_t>(Bytes.Num())), File, OutInfo);
}
