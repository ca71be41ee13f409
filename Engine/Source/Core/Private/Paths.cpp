/*
 * Works out the program's standard folders and edits path strings. The configured folders sit in
 * one shared state as full paths ending in a slash, and the getters build on each other: saved
 * falls back to project, and project to the working folder. Full paths are made by unifying
 * slashes, joining relative paths to a base, dropping double slashes and then collapsing dot
 * parts. No lock guards the state, so set the folders before other threads read them.
 */
#include "Misc/Paths.h"

#include <filesystem>
#include <unistd.h>

namespace
{
struct FPathState
{
	FString ProjectDir;
	FString SavedDir;
	FString EngineDir;
};

FPathState& State()
{
	static FPathState Paths;
	return Paths;
}

FString WithSlash(FString Path)
{
	// An empty path stays empty; adding a slash would turn it into the root folder.
	if (!Path.IsEmpty() && !Path.EndsWith(TEXT("/"))) Path += TEXT("/");
	return Path;
}

FString CurrentFolder()
{
	// The error_code form reports a failure, such as a deleted working folder, without throwing.
	std::error_code Error;
	const auto Folder = std::filesystem::current_path(Error);
	return Error ? FString(TEXT("/")) : FString(Folder.string());
}
}

void FPaths::SetProjectDir(const FString& Path)
{
	State().ProjectDir = WithSlash(ConvertRelativePathToFull(Path));
}

void FPaths::SetSavedDir(const FString& Path)
{
	// An empty path clears the setting, so ProjectSavedDir goes back to its default. Without this
	// test it would be resolved against the launch folder instead.
	State().SavedDir = Path.IsEmpty() ? FString() : WithSlash(ConvertRelativePathToFull(Path));
}

void FPaths::SetEngineDir(const FString& Path)
{
	State().EngineDir = WithSlash(ConvertRelativePathToFull(Path));
}

FString FPaths::ProjectDir()
{
	return State().ProjectDir.IsEmpty() ? WithSlash(CurrentFolder()) : State().ProjectDir;
}

FString FPaths::ProjectSavedDir()
{
	// With the project in "/game/" and no saved folder set, this gives "/game/Saved/", and the log
	// folder becomes "/game/Saved/Logs/".
	return State().SavedDir.IsEmpty() ? ProjectDir() + TEXT("Saved/") : State().SavedDir;
}

FString FPaths::ProjectConfigDir()
{
	return ProjectDir() + TEXT("Config/");
}

FString FPaths::ProjectContentDir()
{
	return ProjectDir() + TEXT("Content/");
}

FString FPaths::ProjectLogDir()
{
	return ProjectSavedDir() + TEXT("Logs/");
}

FString FPaths::ScreenShotDir()
{
	return ProjectSavedDir() + TEXT("Screenshots/Linux/");
}

FString FPaths::EngineDir()
{
	return State().EngineDir.IsEmpty() ? ProjectDir() + TEXT("Engine/") : State().EngineDir;
}

FString FPaths::EngineContentDir()
{
	return EngineDir() + TEXT("Content/");
}

FString FPaths::LaunchDir()
{
	return WithSlash(CurrentFolder());
}

bool FPaths::IsRelative(const FString& Path)
{
	return !Path.StartsWith(TEXT("/"));
}

bool FPaths::FileExists(const FString& Path)
{
	std::error_code Error;
	// Follows symbolic links, so a link to a file counts as a file. Missing paths and access
	// errors give false rather than an exception.
	return std::filesystem::is_regular_file(std::filesystem::path(ToUtf8(Path)), Error);
}

bool FPaths::DirectoryExists(const FString& Path)
{
	std::error_code Error;
	return std::filesystem::is_directory(std::filesystem::path(ToUtf8(Path)), Error);
}

FString FPaths::GetPath(const FString& Path)
{
	int32 Slash = INDEX_NONE;
	FString Normal = Path.Replace(TEXT("\\"), TEXT("/"));
	// "a/b/c.txt" gives "a/b", without a trailing slash; a bare file name gives an empty string.
	return Normal.FindLastChar(u'/', Slash) ? Normal.Left(Slash) : FString();
}

FString FPaths::GetCleanFilename(const FString& Path)
{
	int32 Slash = INDEX_NONE;
	FString Normal = Path.Replace(TEXT("\\"), TEXT("/"));
	return Normal.FindLastChar(u'/', Slash) ? Normal.Mid(Slash + 1) : Normal;
}

FString FPaths::GetBaseFilename(const FString& Path, bool bRemovePath)
{
	FString Name = bRemovePath ? GetCleanFilename(Path) : Path;
	const int32 Dot = Name.Find(TEXT("."), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
	const int32 Slash = Name.Find(TEXT("/"), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
	// The dot must come after the last slash, or the folder in "dir.v1/readme" would be cut when
	// the path is kept. A missing slash is INDEX_NONE, which is below any dot position. Just the
	// last extension goes: "archive.tar.gz" gives "archive.tar".
	return Dot != INDEX_NONE && Dot > Slash ? Name.Left(Dot) : Name;
}

FString FPaths::GetExtension(const FString& Path, bool bIncludeDot)
{
	const FString Name = GetCleanFilename(Path);
	const int32 Dot = Name.Find(TEXT("."), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
	if (Dot == INDEX_NONE) return FString();
	return Name.Mid(bIncludeDot ? Dot : Dot + 1);
}

FString FPaths::ChangeExtension(const FString& Path, const FString& NewExtension)
{
	const int32 Dot = Path.Find(TEXT("."), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
	const int32 Slash = Path.Find(TEXT("/"), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
	// Same dot rule as in GetBaseFilename, so "dir.v1/readme" with "txt" becomes
	// "dir.v1/readme.txt". An empty new extension removes the old one, and its leading dot is
	// optional.
	const FString Base = Dot != INDEX_NONE && Dot > Slash ? Path.Left(Dot) : Path;
	if (NewExtension.IsEmpty()) return Base;
	return NewExtension.StartsWith(TEXT(".")) ? Base + NewExtension : Base + TEXT(".") + NewExtension;
}

FString FPaths::SetExtension(const FString& Path, const FString& NewExtension)
{
	return ChangeExtension(Path, NewExtension);
}

void FPaths::NormalizeFilename(FString& Path)
{
	Path.ReplaceInline(TEXT("\\"), TEXT("/"));
}

void FPaths::NormalizeDirectoryName(FString& Path)
{
	// Backslashes are converted first so that a trailing one is stripped too. The length test in
	// the loop keeps the root "/" from becoming empty.
	NormalizeFilename(Path);
	while (Path.Len() > 1 && Path.EndsWith(TEXT("/"))) Path = Path.LeftChop(1);
}

// One pass is not enough: "///" first becomes "//", and needs a second pass to become "/".
void FPaths::RemoveDuplicateSlashes(FString& Path)
{
	while (Path.Contains(TEXT("//"))) Path.ReplaceInline(TEXT("//"), TEXT("/"));
}

bool FPaths::CollapseRelativeDirectories(FString& Path)
{
	const bool bAbsolute = Path.StartsWith(TEXT("/"));
	const bool bTrailing = Path.EndsWith(TEXT("/"));
	TArray<FString> Parts;
	// Empty pieces are dropped here, which loses the leading and trailing slashes; the two flags
	// above put them back at the end.
	Path.ParseIntoArray(Parts, TEXT("/"), true);
	TArray<FString> Kept;
	for (const FString& Part : Parts)
	{
		if (Part == TEXT(".")) continue;
		if (Part == TEXT(".."))
		{
			// There is no named folder left to step out of. A relative path keeps the part, so
			// "../../x" stays as it is, while an absolute one such as "/../x" fails and Path is
			// left unchanged. Otherwise ".." removes the folder before it: "a/b/../c" becomes
			// "a/c".
			if (Kept.IsEmpty() || Kept.Last() == TEXT(".."))
			{
				if (bAbsolute) return false;
				Kept.Add(Part);
			}
			else
			{
				Kept.Pop();
			}
			continue;
		}
		Kept.Add(Part);
	}
	FString Out = bAbsolute ? FString(TEXT("/")) : FString();
	Out += FString::Join(Kept, TEXT("/"));
	if (bTrailing && !Kept.IsEmpty()) Out += TEXT("/");
	Path = Out;
	return true;
}

FString FPaths::ConvertRelativePathToFull(const FString& Path)
{
	return ConvertRelativePathToFull(LaunchDir(), Path);
}

FString FPaths::ConvertRelativePathToFull(const FString& BasePath, const FString& Path)
{
	FString Full = Path.Replace(TEXT("\\"), TEXT("/"));
	// The base matters for relative paths alone. Backslashes are converted before this test, so a
	// path starting with one counts as absolute.
	if (IsRelative(Full)) Full = FString(BasePath) / Full;
	RemoveDuplicateSlashes(Full);
	CollapseRelativeDirectories(Full);
	return Full;
}

bool FPaths::IsSamePath(const FString& A, const FString& B)
{
	// Compares text, not files: "/a/b/" and "/a/./b" are the same, but a symbolic link and its
	// target differ, as do names that differ in case.
	FString FullA = ConvertRelativePathToFull(A), FullB = ConvertRelativePathToFull(B);
	NormalizeDirectoryName(FullA);
	NormalizeDirectoryName(FullB);
	return FullA.Equals(FullB, ESearchCase::CaseSensitive);
}

FString FPaths::CombineInternal(const FString* Pieces, int32 Count)
{
	FString Out;
	for (int32 I = 0; I < Count; ++I)
	{
		// Empty pieces are skipped so that they add no separators of their own.
		if (Pieces[I].IsEmpty()) continue;
		Out = Out.IsEmpty() ? Pieces[I] : Out / Pieces[I];
	}
	return Out;
}
