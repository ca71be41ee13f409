// Whole-file reading and writing.
#pragma once

#include "CoreMinimal.h"
#include "HAL/FileManager.h"

#include <string_view>

struct FFileHelper
{
	enum class EHashOptions
	{
		None = 0,
		EnableVerify = 1,
		ErrorMissingHash = 2,
	};

	enum class EEncodingOptions
	{
		// UTF-8 without byte-order mark (plain ASCII for ASCII text).
		AutoDetect,
		ForceAnsi,
		// UTF-16 little endian with byte-order mark.
		ForceUnicode,
		// UTF-8 with byte-order mark.
		ForceUTF8,
		ForceUTF8WithoutBOM,
	};

	static bool LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename, uint32 Flags = 0);
	// Reads UTF-8 (with or without byte-order mark) or UTF-16 with a byte-order mark.
	static bool LoadFileToString(FString& Result, const TCHAR* Filename, EHashOptions VerifyFlags = EHashOptions::None,
		uint32 ReadFlags = 0);
	static bool LoadFileToStringArray(TArray<FString>& Result, const TCHAR* Filename);
	static bool SaveArrayToFile(const TArray<uint8>& Array, const TCHAR* Filename, IFileManager* FileManager = &IFileManager::Get(),
		uint32 WriteFlags = 0);
	static bool SaveStringToFile(const FString& String, const TCHAR* Filename,
		EEncodingOptions EncodingOptions = EEncodingOptions::AutoDetect, IFileManager* FileManager = &IFileManager::Get(),
		uint32 WriteFlags = 0);
	static bool SaveStringArrayToFile(const TArray<FString>& Lines, const TCHAR* Filename,
		EEncodingOptions EncodingOptions = EEncodingOptions::AutoDetect, IFileManager* FileManager = &IFileManager::Get(),
		uint32 WriteFlags = 0);
	// Converts raw file bytes (any supported encoding) into text.
	static void BufferToString(FString& Result, const uint8* Buffer, int32 Size);
};

// Replaces a whole file the way every engine file is replaced: its folder made if missing, then
// the durable replacement the game's own saves use (mode 0666 under the umask, so screenshots and
// settings stay the player's to share). False when the file keeps its old content.
bool TervalonReplaceFile(const FString& Filename, std::string_view Bytes);
