/*
 * Moves whole files between disk and memory, as raw bytes, as text or as lines. Loads pass through
 * one reader that gives up on any error, and text loads then pick a decoding from the leading
 * bytes. Saves encode the text to bytes first and share one writer, whose closing result decides
 * success. A separate function replaces a file durably, creating its folder first.
 */
#include "Misc/FileHelper.h"

#include "DurableReplace.h"
#include "Misc/Paths.h"

#include <filesystem>
#include <memory>

namespace
{
bool WriteBytes(IFileManager* FileManager, const TCHAR* Filename, const uint8* Data, int64 Size, uint32 WriteFlags)
{
	// A null manager means the process-wide one.
	IFileManager& Manager = FileManager ? *FileManager : IFileManager::Get();
	std::unique_ptr<FArchive> Writer(Manager.CreateFileWriter(Filename, WriteFlags));
	if (!Writer) return false;
	// Serialize takes a mutable pointer because it serves reading and writing alike, hence the
	// cast. With Size 0 the file is still created and closed, just left empty.
	if (Size > 0) Writer->Serialize(const_cast<uint8*>(Data), Size);
	// The writer buffers, so a failed write may show up only here; this result must reach the
	// caller.
	return Writer->Close();
}

std::string Utf16LittleEndian(const FString& Text)
{
	std::string Out("\xFF\xFE", 2);
	for (TCHAR C : Text)
	{
		// Low byte first, to match the FF FE mark above: U+20AC is written as AC 20.
		Out.push_back(static_cast<char>(C & 0xFF));
		Out.push_back(static_cast<char>(C >> 8));
	}
	return Out;
}

std::string Latin1(const FString& Text)
{
	std::string Out;
	// Characters above 255 have no Latin-1 byte and become a question mark, so this encoding loses
	// text.
	for (TCHAR C : Text) Out.push_back(C < 256 ? static_cast<char>(C) : '?');
	return Out;
}
}

bool FFileHelper::LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename, uint32 Flags)
{
	std::unique_ptr<FArchive> Reader(IFileManager::Get().CreateFileReader(Filename, Flags));
	if (!Reader) return false;
	const int64 Size = Reader->TotalSize();
	// Arrays count in 32 bits; nothing the game reads comes near that.
	if (Size < 0 || Size > 0x7fffffff) return false;
	TArray<uint8> Bytes;
	Bytes.SetNumUninitialized(static_cast<int32>(Size));
	if (Size > 0) Reader->Serialize(Bytes.GetData(), Size);
	// Bytes are read into a local array and moved out only after a good close, so a failed load
	// leaves Result as it was.
	if (!Reader->Close()) return false;
	Result = std::move(Bytes);
	return true;
}

void FFileHelper::BufferToString(FString& Result, const uint8* Buffer, int32 Size)
{
	if (Size >= 2 && ((Buffer[0] == 0xFF && Buffer[1] == 0xFE) || (Buffer[0] == 0xFE && Buffer[1] == 0xFF)))
	{
		const bool bLittle = Buffer[0] == 0xFF;
		std::u16string Text;
		// Stops before an unpaired last byte: with Size 5 the pair at 2 and 3 is read and byte 4
		// is dropped.
		for (int32 I = 2; I + 1 < Size; I += 2)
		{
			Text.push_back(bLittle ? char16_t(Buffer[I] | (Buffer[I + 1] << 8)) : char16_t((Buffer[I] << 8) | Buffer[I + 1]));
		}
		Result = FString(std::move(Text));
		return;
	}
	// Without a UTF-16 mark the bytes are taken as UTF-8, less the three-byte mark if there is
	// one.
	const int32 Skip = (Size >= 3 && Buffer[0] == 0xEF && Buffer[1] == 0xBB && Buffer[2] == 0xBF) ? 3 : 0;
	Result = FromUtf8(std::string_view(reinterpret_cast<const char*>(Buffer) + Skip, Size - Skip));
}

bool FFileHelper::LoadFileToString(FString& Result, const TCHAR* Filename, EHashOptions VerifyFlags, uint32 ReadFlags)
{
	TArray<uint8> Bytes;
	if (!LoadFileToArray(Bytes, Filename, ReadFlags)) return false;
	BufferToString(Result, Bytes.GetData(), Bytes.Num());
	return true;
}

bool FFileHelper::LoadFileToStringArray(TArray<FString>& Result, const TCHAR* Filename)
{
	FString Text;
	if (!LoadFileToString(Text, Filename)) return false;
	Text.ParseIntoArrayLines(Result, false);
	return true;
}

bool FFileHelper::SaveArrayToFile(const TArray<uint8>& Array, const TCHAR* Filename, IFileManager* FileManager, uint32 WriteFlags)
{
	return WriteBytes(FileManager, Filename, Array.GetData(), Array.Num(), WriteFlags);
}

bool FFileHelper::SaveStringToFile(const FString& String, const TCHAR* Filename, EEncodingOptions EncodingOptions,
	IFileManager* FileManager, uint32 WriteFlags)
{
	std::string Bytes;
	switch (EncodingOptions)
	{
	case EEncodingOptions::ForceUnicode: Bytes = Utf16LittleEndian(String); break;
	case EEncodingOptions::ForceAnsi: Bytes = Latin1(String); break;
	case EEncodingOptions::ForceUTF8: Bytes = "\xEF\xBB\xBF" + ToUtf8(String); break;
	default: Bytes = ToUtf8(String); break;
	}
	return WriteBytes(FileManager, Filename, reinterpret_cast<const uint8*>(Bytes.data()), static_cast<int64>(Bytes.size()), WriteFlags);
}

bool FFileHelper::SaveStringArrayToFile(const TArray<FString>& Lines, const TCHAR* Filename, EEncodingOptions EncodingOptions,
	IFileManager* FileManager, uint32 WriteFlags)
{
	FString Text;
	// The last line gets a newline too, and an empty array gives an empty string.
	for (const FString& Line : Lines) Text += Line + TEXT("\n");
	return SaveStringToFile(Text, Filename, EncodingOptions, FileManager, WriteFlags);
}

bool TervalonReplaceFile(const FString& Filename, std::string_view Bytes)
{
	IFileManager::Get().MakeDirectory(*FPaths::GetPath(Filename), true);
	return Tervalon::SafeFiles::ReplaceDurably(std::filesystem::path(ToUtf8(Filename)), Bytes, 0666);
}
