/*
 * Finds the project folder by trying its candidates in a fixed order and returning the first that
 * holds the marker file. An explicit folder is made absolute and returned without that test.
 */
#include "ProjectLocator.h"

#include "HAL/FileManager.h"
#include "HAL/PlatformProcess.h"
#include "Misc/Paths.h"

namespace
{
FString WalkUp(FString Folder)
{
	while (!Folder.IsEmpty())
	{
		if (IsProjectFolder(Folder)) return Folder;
		const FString Parent = FPaths::GetPath(Folder);
		// A parent equal to its folder would loop forever; the root gets its own test below.
		if (Parent == Folder) break;
		Folder = Parent;
	}
	return IsProjectFolder(TEXT("/")) ? FString(TEXT("/")) : FString();
}
}

bool IsProjectFolder(const FString& Folder)
{
	// Zero passes, so an empty file still marks a project.
	return IFileManager::Get().FileSize(*(FString(Folder) / TEXT("Config/DefaultEngine.ini"))) >= 0;
}

FString LocateProjectFolder(const FString& Explicit)
{
	if (!Explicit.IsEmpty()) return FPaths::ConvertRelativePathToFull(Explicit);
	FString Executable = FPaths::GetPath(FString(FPlatformProcess::ExecutablePath()));
	if (FString Found = WalkUp(Executable); !Found.IsEmpty()) return Found;
	// A build folder outside the source tree: the project this executable was built from.
	if (const FString Built = FromUtf8(TERVALON_BUILT_PROJECT_DIR); IsProjectFolder(Built)) return Built;
	FString Launch = FPaths::LaunchDir();
	FPaths::NormalizeDirectoryName(Launch);
	return WalkUp(Launch);
}
