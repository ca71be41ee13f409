// StaticLoadObject: object paths to files, the extension giving the class; every asset is
// loaded once and kept for the program, and a failure is reported once.
#include "Content/ContentReaders.h"

#include "Engine/Texture2D.h"
#include "ImageUtils.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "UObject/UObjectGlobals.h"

#include <cstdio>
#include <map>
#include <memory>

namespace
{
// Loaded owns the assets, keyed by file path with extension, so one object path can have an entry
// per kind. Failed mixes two sorts of keys: paths of files that could not be loaded, and base
// path, # and class name for assets that were not found.
struct FAssetCache
{
	std::map<std::u16string, std::unique_ptr<UObject>> Loaded;
	std::map<std::u16string, bool> Failed;
};

FAssetCache& Cache()
{
	// Never deleted, so the assets are not destroyed during program exit and the raw pointers
	// handed out stay valid until then.
	static FAssetCache* Assets = new FAssetCache();
	return *Assets;
}

enum class EAssetKind
{
	Mesh,
	Material,
	Texture,
	Sound,
};

struct FKindInfo
{
	EAssetKind Kind;
	const TCHAR* Extension;
	UClass* (*Class)();
};

// The order matters when the requested class covers several kinds: the first one with a usable
// file wins, so a request for UObject tries .obj first. The class is held as a function so that
// StaticClass runs at lookup, not during static initialization.
const FKindInfo Kinds[] = {
	{EAssetKind::Mesh, TEXT(".obj"), [] { return UStaticMesh::StaticClass(); }},
	{EAssetKind::Material, TEXT(".material.json"), [] { return UMaterial::StaticClass(); }},
	{EAssetKind::Texture, TEXT(".png"), [] { return UTexture2D::StaticClass(); }},
	{EAssetKind::Sound, TEXT(".wav"), [] { return USoundWave::StaticClass(); }},
};

void Report(const FString& ObjectPath, const FString& File, const std::string& Why)
{
	std::fprintf(stderr, "Content: %s (%s): %s\n", ToUtf8(ObjectPath).c_str(), ToUtf8(File).c_str(), Why.c_str());
}

bool ReadText(const FString& File, std::string& Out)
{
	TArray<uint8> Bytes;
	if (!FFileHelper::LoadFileToArray(Bytes, *File)) return false;
	Out.assign(reinterpret_cast<const char*>(Bytes.GetData()), static_cast<std::size_t>(Bytes.Num()));
	// Drops a UTF-8 byte order mark so that the parsers start at the first real character.
	if (Out.size() >= 3 && Out.compare(0, 3, "\xEF\xBB\xBF") == 0) Out.erase(0, 3);
	return true;
}

void ApplyMeshSidecar(UStaticMesh& Mesh, const FString& ObjectPath, const FString& Base)
{
	const FString Sidecar = Base + TEXT(".mesh.json");
	// A negative size means there is no such file. The sidecar is optional, so this is no error.
	if (IFileManager::Get().FileSize(*Sidecar) < 0) return;
	std::string Text, Error;
	TArray<std::pair<FString, FString>> Materials;
	if (!ReadText(Sidecar, Text) || !TervalonContent::ReadMeshSidecar(Text, Materials, Error))
	{
		Report(ObjectPath, Sidecar, Error.empty() ? "cannot be read" : Error);
		return;
	}
	for (const auto& [Slot, Path] : Materials)
	{
		const int32 Index = Mesh.GetMaterialIndex(FName(Slot));
		// A bad slot name costs only that entry; the other assignments still apply.
		if (Index == INDEX_NONE)
		{
			Report(ObjectPath, Sidecar, "no slot named \"" + ToUtf8(Slot) + "\"");
			continue;
		}
		Mesh.GetStaticMaterials()[Index].MaterialInterface = LoadObject<UMaterialInterface>(nullptr, *Path);
	}
}

// Every failure breaks out of the switch to the one Report at the end, while success returns
// directly. An empty Error there means the file could not be read, as opposed to a reader
// rejecting its content.
std::unique_ptr<UObject> LoadFile(EAssetKind Kind, const FString& ObjectPath, const FString& Base, const FString& File)
{
	std::string Error;
	switch (Kind)
	{
	case EAssetKind::Mesh:
	{
		std::string Text;
		if (!ReadText(File, Text)) break;
		std::unique_ptr<UStaticMesh> Mesh = TervalonContent::ReadObjMesh(Text, Error);
		if (!Mesh) break;
		ApplyMeshSidecar(*Mesh, ObjectPath, Base);
		return Mesh;
	}
	case EAssetKind::Material:
	{
		std::string Text;
		FMaterialParameters Parameters;
		if (!ReadText(File, Text) || !TervalonContent::ReadMaterial(Text, Parameters, Error)) break;
		auto Material = std::make_unique<UMaterial>();
		Material->SetParameters(Parameters);
		return Material;
	}
	case EAssetKind::Texture:
	{
		TArray<uint8> Bytes;
		int32 Width = 0, Height = 0;
		TArray<uint8> Rgba;
		if (!FFileHelper::LoadFileToArray(Bytes, *File) || !FImageUtils::DecodePNG(Bytes, Width, Height, Rgba))
		{
			Error = "not a readable PNG of 1 to 16384 pixels a side";
			break;
		}
		auto Texture = std::make_unique<UTexture2D>();
		Texture->SetPixels(Width, Height, std::move(Rgba));
		return Texture;
	}
	case EAssetKind::Sound:
	{
		TArray<uint8> Bytes;
		if (!FFileHelper::LoadFileToArray(Bytes, *File)) break;
		std::unique_ptr<USoundWave> Wave = TervalonContent::ReadWav(Bytes, Error);
		if (!Wave) break;
		const FString Sidecar = Base + TEXT(".sound.json");
		std::string Text;
		if (IFileManager::Get().FileSize(*Sidecar) >= 0)
		{
			std::string SidecarError;
			bool bLooping = false;
			float Volume = 1.0f;
			// The settings go into locals first, so a sidecar that fails halfway leaves the wave
			// as it was. The sound is still returned, since only the .wav itself is required.
			if (ReadText(Sidecar, Text) && TervalonContent::ReadSoundSidecar(Text, bLooping, Volume, SidecarError))
			{
				Wave->bLooping = bLooping;
				Wave->Volume = Volume;
			}
			else
			{
				Report(ObjectPath, Sidecar, SidecarError.empty() ? "cannot be read" : SidecarError);
			}
		}
		return Wave;
	}
	}
	Report(ObjectPath, File, Error.empty() ? "cannot be read" : Error);
	return nullptr;
}
}

// Turns /Game/Props/Rock.Rock into the project content folder plus Props/Rock, without an
// extension. OutFileBase is written only on success.
bool TervalonContent::ResolveObjectPath(const FString& ObjectPath, FString& OutFileBase)
{
	FString Path = ObjectPath;
	// Accept the quoted form Class'/Game/Path.Name'.
	int32 Quote = INDEX_NONE;
	// Cuts the text between the quotes: for X'/Game/A' the quote is at 1 and the length is 10, so
	// 7 characters from index 2 remain.
	if (Path.FindChar(u'\'', Quote) && Path.EndsWith(TEXT("'"))) Path = Path.Mid(Quote + 1, Path.Len() - Quote - 2);
	FString Folder;
	if (Path.StartsWith(TEXT("/Game/"), ESearchCase::CaseSensitive))
	{
		Folder = FPaths::ProjectContentDir();
		Path = Path.Mid(6);
	}
	else if (Path.StartsWith(TEXT("/Engine/"), ESearchCase::CaseSensitive))
	{
		Folder = FPaths::EngineContentDir();
		Path = Path.Mid(8);
	}
	else
	{
		return false;
	}
	int32 Dot = INDEX_NONE;
	int32 Slash = INDEX_NONE;
	Path.FindLastChar(u'/', Slash);
	// Only a dot after the last slash starts an object name, so the folder in Set.2/Rock keeps its
	// dot.
	if (Path.FindLastChar(u'.', Dot) && Dot > Slash) Path = Path.Left(Dot);
	TArray<FString> Parts;
	// Passing false keeps empty parts, so that a doubled or trailing slash is refused below.
	Path.ParseIntoArray(Parts, TEXT("/"), false);
	for (const FString& Part : Parts)
	{
		// A part of .. would lead out of the content folder, so the whole path is refused.
		if (Part.IsEmpty() || Part == TEXT(".") || Part == TEXT("..") || Part.Contains(TEXT("\\"))) return false;
	}
	OutFileBase = Folder + Path;
	return true;
}

// The cache keeps ownership of the returned object; callers must not delete it. A null result
// means a bad path, a missing file or one that failed to load.
UObject* StaticLoadObject(UClass* Class, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename, uint32 LoadFlags, void*, bool, void*)
{
	const FString ObjectPath(Name ? Name : TEXT(""));
	FString Base;
	if (!Class || !TervalonContent::ResolveObjectPath(ObjectPath, Base))
	{
		if (!(LoadFlags & LOAD_Quiet)) std::fprintf(stderr, "Content: %s is not a /Game/ or /Engine/ object path\n", ToUtf8(ObjectPath).c_str());
		return nullptr;
	}
	FAssetCache& Assets = Cache();
	bool bBrokenFile = false;
	for (const FKindInfo& Kind : Kinds)
	{
		// A request for a base class accepts each kind derived from it.
		if (!Kind.Class()->IsChildOf(Class)) continue;
		const FString File = Base + Kind.Extension;
		const auto Key = File.Native();
		if (const auto Found = Assets.Loaded.find(Key); Found != Assets.Loaded.end()) return Found->second.get();
		// A file that failed before is not read again, but the remaining kinds are still tried.
		if (Assets.Failed.count(Key))
		{
			bBrokenFile = true;
			continue;
		}
		if (IFileManager::Get().FileSize(*File) < 0) continue;
		std::unique_ptr<UObject> Object = LoadFile(Kind.Kind, ObjectPath, Base, File);
		if (!Object)
		{
			// LoadFile reported why; the failure is remembered so it is reported once.
			Assets.Failed[Key] = true;
			bBrokenFile = true;
			continue;
		}
		Object->Rename(FName(FPaths::GetBaseFilename(Base)), nullptr);
		// Taken before the move, which leaves Object empty.
		UObject* Raw = Object.get();
		Assets.Loaded[Key] = std::move(Object);
		return Raw;
	}
	// The class is part of the key, so a path missing both as a mesh and as a texture is reported
	// once for each. The entry only silences the message: a file that appears later is still
	// found. A quiet request records nothing, so a later normal one still reports.
	const auto MissingKey = (Base + TEXT("#") + Class->GetName()).Native();
	if (!bBrokenFile && !Assets.Failed.count(MissingKey) && !(LoadFlags & LOAD_Quiet))
	{
		std::fprintf(stderr, "Content: no %s at %s\n", ToUtf8(Class->GetName()).c_str(), ToUtf8(ObjectPath).c_str());
		Assets.Failed[MissingKey] = true;
	}
	return nullptr;
}
