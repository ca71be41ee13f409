// The file manager: sizes, folders, deletion, wildcards and buffered writers/readers.
#pragma once

#include "CoreMinimal.h"
#include "Serialization/Archive.h"

enum EFileWrite
{
	FILEWRITE_None = 0x00,
	FILEWRITE_NoFail = 0x01,
	FILEWRITE_NoReplaceExisting = 0x02,
	FILEWRITE_EvenIfReadOnly = 0x04,
	FILEWRITE_Append = 0x08,
	FILEWRITE_AllowRead = 0x10,
	FILEWRITE_Silent = 0x20,
};

enum EFileRead
{
	FILEREAD_None = 0x00,
	FILEREAD_NoFail = 0x01,
	FILEREAD_Silent = 0x02,
	FILEREAD_AllowWrite = 0x04,
};

class IFileManager
{
public:
	static IFileManager& Get();
	virtual ~IFileManager() = default;

	// Bytes in the file; -1 when it is missing or a folder.
	int64 FileSize(const TCHAR* Filename);
	bool FileExists(const TCHAR* Filename);
	bool DirectoryExists(const TCHAR* Directory);
	// With Tree, missing parents are made too; true when the folder exists afterwards.
	bool MakeDirectory(const TCHAR* Path, bool Tree = false);
	bool DeleteDirectory(const TCHAR* Path, bool RequireExists = false, bool Tree = false);
	bool Delete(const TCHAR* Filename, bool RequireExists = false, bool EvenReadOnly = false, bool Quiet = false);
	bool Move(const TCHAR* Dest, const TCHAR* Src, bool Replace = true, bool EvenIfReadOnly = false, bool Attributes = false,
		bool bDoNotRetryOrError = false);
	uint32 Copy(const TCHAR* Dest, const TCHAR* Src, bool Replace = true);
	// Names without folder of the entries matching the wildcard's last part ('*' and '?').
	void FindFiles(TArray<FString>& FoundFiles, const TCHAR* Filename, bool Files, bool Directories);
	void FindFiles(TArray<FString>& FoundFiles, const TCHAR* Directory, const TCHAR* FileExtension);
	// Null when the file cannot be opened (its folder must exist).
	FArchive* CreateFileWriter(const TCHAR* Filename, uint32 WriteFlags = 0);
	FArchive* CreateFileReader(const TCHAR* Filename, uint32 ReadFlags = 0);
	FString ConvertToAbsolutePathForExternalAppForWrite(const TCHAR* Filename);
	FString ConvertToAbsolutePathForExternalAppForRead(const TCHAR* Filename);
};

using FFileManagerGeneric = IFileManager;
