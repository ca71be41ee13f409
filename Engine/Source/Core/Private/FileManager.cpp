/*
 * Implements file operations with the standard filesystem library for queries and changes, and C
 * streams for content. Paths are converted to UTF-8 in one helper before they reach the disk.
 * Filesystem failures are taken as error codes and turned into return values such as false, -1 or
 * null instead of exceptions. Opening a file yields a heap archive that owns its stream; errors
 * collect inside it while data moves, and Close reports them. The caller owns the archive, and
 * destroying it also closes the stream.
 */
#include "HAL/FileManager.h"
#include "Misc/Paths.h"

#include <cstdio>
#include <filesystem>
#include <fnmatch.h>
#include <algorithm>
#include <vector>

namespace fs = std::filesystem;

namespace
{
fs::path DiskPath(const TCHAR* Path)
{
	// A null path becomes an empty one.
	return fs::path(TervalonToUtf8(Path ? std::u16string_view(Path) : std::u16string_view()));
}

// Buffered writer; errors stick and are reported by Close.
class FArchiveFileWriterGeneric final : public FArchive
{
public:
	explicit FArchiveFileWriterGeneric(std::FILE* InFile) : File(InFile) { Buffer.reserve(BufferSize); }
	~FArchiveFileWriterGeneric() override { Close(); }

	void Serialize(void* Data, int64 Length) override
	{
		if (!File || Length < 0)
		{
			SetError();
			return;
		}
		const auto* Bytes = static_cast<const uint8*>(Data);
		// Bytes are copied, so the caller may reuse its memory right after the call.
		Buffer.insert(Buffer.end(), Bytes, Bytes + Length);
		Position += Length;
		// The size is a trigger, not a cap: with 65000 bytes waiting, another 1000 are added first
		// and all 66000 go out together.
		if (Buffer.size() >= BufferSize) FlushBuffer();
	}
	void Flush() override
	{
		// Two stages are needed: this buffer goes into the C stream, then fflush hands the
		// stream's own buffer to the system.
		FlushBuffer();
		if (File && std::fflush(File) != 0) SetError();
	}
	bool Close() override
	{
		if (File)
		{
			// Must run before fclose, or the bytes still held here would be lost.
			FlushBuffer();
			if (std::fclose(File) != 0) SetError();
			// Makes a second Close, such as the destructor's, skip the stream and just repeat the
			// result.
			File = nullptr;
		}
		return !IsError();
	}
	// Counts the bytes accepted since opening, including those still in the buffer.
	int64 Tell() override { return Position; }
	int64 TotalSize() override { return Position; }

private:
	void FlushBuffer()
	{
		if (!File || Buffer.empty()) return;
		if (std::fwrite(Buffer.data(), 1, Buffer.size(), File) != Buffer.size()) SetError();
		// Cleared even after a failed write, so those bytes are not tried again; the error flag
		// remains.
		Buffer.clear();
	}

	static constexpr std::size_t BufferSize = 64 * 1024;
	std::FILE* File;
	std::vector<uint8> Buffer;
	int64 Position = 0;
};

class FArchiveFileReaderGeneric final : public FArchive
{
public:
	// Takes over the stream. The size is the one measured at opening and is not refreshed;
	// bLoading marks the archive as a reader.
	FArchiveFileReaderGeneric(std::FILE* InFile, int64 InSize) : File(InFile), Size(InSize) { bLoading = true; }
	~FArchiveFileReaderGeneric() override { Close(); }
	void Serialize(void* Data, int64 Length) override
	{
		// Fewer bytes than requested count as an error, and Position then stays where it was.
		if (!File || Length < 0 || std::fread(Data, 1, static_cast<std::size_t>(Length), File) != static_cast<std::size_t>(Length))
		{
			SetError();
			return;
		}
		Position += Length;
	}
	bool Close() override
	{
		if (File) std::fclose(File);
		File = nullptr;
		return !IsError();
	}
	int64 Tell() override { return Position; }
	int64 TotalSize() override { return Size; }
	void Seek(int64 InPosition) override
	{
		if (File && std::fseek(File, static_cast<long>(InPosition), SEEK_SET) == 0) Position = InPosition;
		else SetError();
	}

private:
	std::FILE* File;
	int64 Size;
	int64 Position = 0;
};
}

IFileManager& IFileManager::Get()
{
	static IFileManager Manager;
	return Manager;
}

int64 IFileManager::FileSize(const TCHAR* Filename)
{
	std::error_code Error;
	const fs::path Path = DiskPath(Filename);
	// Missing paths and folders give -1, which CreateFileReader relies on to refuse them.
	if (!fs::is_regular_file(Path, Error)) return -1;
	const auto Size = fs::file_size(Path, Error);
	return Error ? -1 : static_cast<int64>(Size);
}

bool IFileManager::FileExists(const TCHAR* Filename)
{
	std::error_code Error;
	return fs::is_regular_file(DiskPath(Filename), Error);
}

bool IFileManager::DirectoryExists(const TCHAR* Directory)
{
	std::error_code Error;
	return fs::is_directory(DiskPath(Directory), Error);
}

bool IFileManager::MakeDirectory(const TCHAR* Path, bool Tree)
{
	std::error_code Error;
	const fs::path Folder = DiskPath(Path);
	if (fs::is_directory(Folder, Error)) return true;
	if (Tree) fs::create_directories(Folder, Error);
	else fs::create_directory(Folder, Error);
	// Judges by the final state, so a folder created by another process in the meantime still
	// counts as success.
	return fs::is_directory(Folder, Error);
}

bool IFileManager::DeleteDirectory(const TCHAR* Path, bool RequireExists, bool Tree)
{
	std::error_code Error;
	const fs::path Folder = DiskPath(Path);
	// A path that is missing or not a folder succeeds unless RequireExists is set.
	if (!fs::is_directory(Folder, Error)) return !RequireExists;
	if (Tree) fs::remove_all(Folder, Error);
	else fs::remove(Folder, Error);
	return !Error;
}

bool IFileManager::Delete(const TCHAR* Filename, bool RequireExists, bool EvenReadOnly, bool Quiet)
{
	std::error_code Error;
	const fs::path Path = DiskPath(Filename);
	// Looks at the link itself, not its target, so a link pointing nowhere still counts as
	// existing and can be deleted.
	if (!fs::exists(fs::symlink_status(Path, Error))) return !RequireExists;
	if (fs::is_directory(Path, Error)) return false;
	return fs::remove(Path, Error) && !Error;
}

bool IFileManager::Move(const TCHAR* Dest, const TCHAR* Src, bool Replace, bool EvenIfReadOnly, bool Attributes, bool bDoNotRetryOrError)
{
	std::error_code Error;
	const fs::path To = DiskPath(Dest);
	if (!Replace && fs::exists(To, Error)) return false;
	// The destination comes first in the parameters but second in rename. A rename cannot cross
	// file systems; such a move returns false.
	fs::rename(DiskPath(Src), To, Error);
	return !Error;
}

uint32 IFileManager::Copy(const TCHAR* Dest, const TCHAR* Src, bool Replace)
{
	std::error_code Error;
	const auto Options = Replace ? fs::copy_options::overwrite_existing : fs::copy_options::skip_existing;
	// Returns 0 for success and 1 for failure. With Replace off, an existing destination is
	// skipped, nothing is copied, and the result is 1.
	return fs::copy_file(DiskPath(Src), DiskPath(Dest), Options, Error) && !Error ? 0 : 1;
}

void IFileManager::FindFiles(TArray<FString>& FoundFiles, const TCHAR* Filename, bool Files, bool Directories)
{
	const FString Wildcard(Filename);
	FString Folder = FPaths::GetPath(Wildcard);
	FString Pattern = Wildcard.Mid(Folder.Len() + (Folder.IsEmpty() ? 0 : 1));
	if (Pattern.IsEmpty()) Pattern = TEXT("*");
	const std::string PatternUtf8 = ToUtf8(Pattern);
	std::error_code Error;
	fs::directory_iterator It(DiskPath(Folder.IsEmpty() ? TEXT(".") : *Folder), Error);
	if (Error) return;
	std::vector<std::string> Names;
	for (const fs::directory_entry& Entry : It)
	{
		std::error_code EntryError;
		const bool bIsFolder = Entry.is_directory(EntryError);
		const bool bIsFile = Entry.is_regular_file(EntryError);
		// Drops kinds the caller did not ask for, and entries that are neither file nor folder,
		// such as sockets.
		if ((bIsFolder && !Directories) || (bIsFile && !Files) || (!bIsFolder && !bIsFile)) continue;
		const std::string Name = Entry.path().filename().string();
		if (fnmatch(PatternUtf8.c_str(), Name.c_str(), 0) == 0) Names.push_back(Name);
	}
	// Directory order is unspecified, so sorting makes results repeatable. They are then appended
	// to whatever FoundFiles already holds.
	std::sort(Names.begin(), Names.end());
	for (const std::string& Name : Names) FoundFiles.Add(FString(Name));
}

void IFileManager::FindFiles(TArray<FString>& FoundFiles, const TCHAR* Directory, const TCHAR* FileExtension)
{
	FString Extension(FileExtension ? FileExtension : TEXT(""));
	// Accepts "sav" and ".sav" alike, both giving "*.sav"; an empty extension matches every file
	// name.
	if (Extension.StartsWith(TEXT("."))) Extension = Extension.Mid(1);
	const FString Wildcard = FString(Directory) / (Extension.IsEmpty() ? FString(TEXT("*")) : TEXT("*.") + Extension);
	FindFiles(FoundFiles, *Wildcard, true, false);
}

FArchive* IFileManager::CreateFileWriter(const TCHAR* Filename, uint32 WriteFlags)
{
	const fs::path Path = DiskPath(Filename);
	std::error_code Error;
	// Checked before opening, because mode "wb" empties an existing file at once.
	if ((WriteFlags & FILEWRITE_NoReplaceExisting) && fs::exists(Path, Error)) return nullptr;
	std::FILE* File = std::fopen(Path.c_str(), (WriteFlags & FILEWRITE_Append) ? "ab" : "wb");
	return File ? new FArchiveFileWriterGeneric(File) : nullptr;
}

FArchive* IFileManager::CreateFileReader(const TCHAR* Filename, uint32 ReadFlags)
{
	// Measured first because opening a folder for reading can succeed on Linux; the size check
	// rules that out.
	const int64 Size = FileSize(Filename);
	if (Size < 0) return nullptr;
	std::FILE* File = std::fopen(DiskPath(Filename).c_str(), "rb");
	return File ? new FArchiveFileReaderGeneric(File, Size) : nullptr;
}

FString IFileManager::ConvertToAbsolutePathForExternalAppForWrite(const TCHAR* Filename)
{
	return FPaths::ConvertRelativePathToFull(FString(Filename));
}

FString IFileManager::ConvertToAbsolutePathForExternalAppForRead(const TCHAR* Filename)
{
	return FPaths::ConvertRelativePathToFull(FString(Filename));
}
