// Path rules: '/' separators, folder paths of the engine end in '/'.
#pragma once

#include "CoreMinimal.h"

class FPaths
{
public:
	// "<project>/", "<project>/Saved/" (or -SavedDir=), "<project>/Config/", "<project>/Content/".
	static FString ProjectDir();
	static FString ProjectSavedDir();
	static FString ProjectConfigDir();
	static FString ProjectContentDir();
	static FString ProjectUserDir() { return ProjectDir(); }
	static FString ProjectLogDir();
	static FString ScreenShotDir();
	static FString EngineDir();
	static FString EngineContentDir();
	static FString LaunchDir();

	static bool IsRelative(const FString& Path);
	static bool FileExists(const FString& Path);
	static bool DirectoryExists(const FString& Path);
	// Everything before the last '/', without it ("" when there is none).
	static FString GetPath(const FString& Path);
	static FString GetCleanFilename(const FString& Path);
	static FString GetBaseFilename(const FString& Path, bool bRemovePath = true);
	// Without the dot; with bIncludeDot the dot is included.
	static FString GetExtension(const FString& Path, bool bIncludeDot = false);
	// Replaces (or adds) the extension; NewExtension may start with '.'.
	static FString ChangeExtension(const FString& Path, const FString& NewExtension);
	static FString SetExtension(const FString& Path, const FString& NewExtension);
	static void NormalizeFilename(FString& Path);
	static void NormalizeDirectoryName(FString& Path);
	static bool CollapseRelativeDirectories(FString& Path);
	static void RemoveDuplicateSlashes(FString& Path);
	// Relative paths are taken from the launch folder; "." and ".." are collapsed.
	static FString ConvertRelativePathToFull(const FString& Path);
	static FString ConvertRelativePathToFull(const FString& BasePath, const FString& Path);
	static bool IsSamePath(const FString& A, const FString& B);

	template <typename... Parts>
	static FString Combine(const Parts&... InParts)
	{
		const FString Pieces[] = {FString(InParts)...};
		return CombineInternal(Pieces, sizeof...(Parts));
	}
	static FString CombineInternal(const FString* Pieces, int32 Count);

	// Engine start-up sets these once.
	static void SetProjectDir(const FString& Path);
	static void SetSavedDir(const FString& Path);
	static void SetEngineDir(const FString& Path);
};
