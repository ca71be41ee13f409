/*
 * Keeps ini files in memory, one FConfigFile per exact file name, and answers typed reads and
 * writes from there. The first get, set or removal for a name goes through FindOrAdd, which loads
 * the file, and ParseInto turns its lines into sections and keys. Values are held as text and
 * converted at each call. Sets change only memory and mark the file dirty; Flush later writes
 * dirty files whole.
 */
#include "Misc/ConfigCacheIni.h"

#include "ConfigFile.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include "BoundedRead.h"

#include <charconv>
#include <filesystem>
#include <cstdio>

namespace
{
FString Unquote(const FString& Value)
{
	if (Value.Len() >= 2 && Value.StartsWith(TEXT("\"")) && Value.EndsWith(TEXT("\""))) return Value.Mid(1, Value.Len() - 2);
	return Value;
}

// A key reads back as itself from "Key=Value" unless the line would then be a comment, a
// section or an added key ("+Key") instead.
bool WritableKey(const FString& Key)
{
	return !Key.IsEmpty() && !Key.StartsWith(TEXT(";")) && !Key.StartsWith(TEXT("#")) && !Key.StartsWith(TEXT("+"))
		&& !Key.StartsWith(TEXT("["));
}

// A key met twice in a section keeps its first place and takes the last value. Comment lines, and
// sections without keys, are not stored, so text written back from the cache does not contain
// them.
void ParseInto(FConfigFile& File, const FString& Text, const FString& Filename)
{
	TArray<FString> Lines;
	// Empty lines are kept so that Number + 1 is the line's number in the file for the messages
	// below.
	Text.ParseIntoArrayLines(Lines, false);
	FString Section;
	bool bHaveSection = false;
	for (int32 Number = 0; Number < Lines.Num(); ++Number)
	{
		const FString Line = Lines[Number].TrimStartAndEnd();
		if (Line.IsEmpty() || Line.StartsWith(TEXT(";")) || Line.StartsWith(TEXT("#"))) continue;
		// Names travel as C strings, so a NUL would silently cut one short: a line holding one is
		// malformed, and so are the keys under a section header holding one.
		int32 Nul = INDEX_NONE;
		const bool bHasNul = Line.FindChar(u'\0', Nul);
		if (Line.StartsWith(TEXT("[")) && Line.EndsWith(TEXT("]")))
		{
			Section = Line.Mid(1, Line.Len() - 2).TrimStartAndEnd();
			bHaveSection = !bHasNul;
			continue;
		}
		int32 Equals = INDEX_NONE;
		if (bHasNul || !bHaveSection || !Line.FindChar(u'=', Equals) || Equals == 0)
		{
			std::fprintf(stderr, "Config: %s line %d is not \"[Section]\" or \"Key=Value\"; skipped\n", ToUtf8(Filename).c_str(), Number + 1);
			continue;
		}
		FString Key = Line.Left(Equals).TrimStartAndEnd();
		// One '+' comes off, so "+Map=A" and then "+Map=B" leave a single Map with value B;
		// "++Map" still begins with '+' and is refused below.
		if (Key.StartsWith(TEXT("+"))) Key = Key.Mid(1).TrimStartAndEnd();
		if (!WritableKey(Key))
		{
			std::fprintf(stderr, "Config: %s line %d has a key that cannot be written back; skipped\n", ToUtf8(Filename).c_str(), Number + 1);
			continue;
		}
		// Blanks around the value go before the quotes do, so blanks inside the quotes survive.
		File.Set(*Section, *Key, Unquote(Line.Mid(Equals + 1).TrimStartAndEnd()));
	}
	// Set marked the file dirty as the lines went in; without this reset a file merely read would
	// be rewritten by Flush.
	File.bDirty = false;
}

bool ParseBool(const FString& Text, bool& Out)
{
	static const TCHAR* const Truthy[] = {TEXT("true"), TEXT("yes"), TEXT("on"), TEXT("1")};
	static const TCHAR* const Falsy[] = {TEXT("false"), TEXT("no"), TEXT("off"), TEXT("0")};
	for (const TCHAR* Word : Truthy)
	{
		if (Text.Equals(Word, ESearchCase::IgnoreCase)) { Out = true; return true; }
	}
	for (const TCHAR* Word : Falsy)
	{
		if (Text.Equals(Word, ESearchCase::IgnoreCase)) { Out = false; return true; }
	}
	return false;
}

// Reads the number at the front and ignores what follows: "12px" gives 12, and "1.5" read as an
// int32 gives 1. A value out of range fails, as 3000000000 does for int32, and Out then keeps its
// old value.
template <typename T>
bool ParseNumber(const FString& Text, T& Out)
{
	std::string Utf8 = ToUtf8(Text.TrimStartAndEnd());
	if (!Utf8.empty() && Utf8[0] == '+') Utf8.erase(0, 1);
	T Value{};
	const auto Result = std::from_chars(Utf8.data(), Utf8.data() + Utf8.size(), Value);
	if (Result.ec != std::errc() || Result.ptr == Utf8.data()) return false;
	Out = Value;
	return true;
}

// to_chars writes the shortest text that reads back as the same double, with '.' whatever the
// locale. A value from SetFloat arrives widened, so 0.1f becomes 0.10000000149011612.
FString FloatText(double Value)
{
	char Buffer[64];
	const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
	return FString(std::string(Buffer, Result.ptr));
}

// Flushed, renamed and the folder flushed, so a crash or power cut keeps the old settings or
// the new ones whole; a link in the file's place is replaced, never written through.
bool WriteThroughRename(const FString& Filename, const FString& Text)
{
	return TervalonReplaceFile(Filename, ToUtf8(Text));
}

// Far above any settings file the game writes; a bigger one is not read at all.
constexpr std::size_t MaxConfigBytes = 16u << 20;

// The player's settings may be a link to a file kept elsewhere; a FIFO or device there never blocks.
Tervalon::SafeFiles::FileRead ReadConfigText(const FString& Filename, FString& Text)
{
	std::string Bytes;
	const Tervalon::SafeFiles::FileRead Result = Tervalon::SafeFiles::ReadBounded(
		std::filesystem::path(ToUtf8(Filename)), MaxConfigBytes, Bytes, Tervalon::SafeFiles::Links::Follow);
	// Text is filled only after a successful read; the limit of 16777216 bytes keeps the size
	// within int32.
	if (Result == Tervalon::SafeFiles::FileRead::Read)
	{
		FFileHelper::BufferToString(Text, reinterpret_cast<const uint8*>(Bytes.data()), static_cast<int32>(Bytes.size()));
	}
	return Result;
}
}

// Defined here, where FConfigFile is complete: the header only declares it, and the map's
// unique_ptr needs the full type to delete it.
FConfigCacheIni::FConfigCacheIni() = default;
FConfigCacheIni::~FConfigCacheIni() = default;

bool FConfigCacheIni::LoadFile(const FString& Filename)
{
	auto File = std::make_unique<FConfigFile>();
	FString Text;
	const Tervalon::SafeFiles::FileRead Read = ReadConfigText(Filename, Text);
	const bool bRead = Read != Tervalon::SafeFiles::FileRead::Unusable;
	if (!bRead) std::fprintf(stderr, "Config: cannot read %s\n", ToUtf8(Filename).c_str());
	if (Read == Tervalon::SafeFiles::FileRead::Read) ParseInto(*File, Text, Filename);
	// Stored even when the read failed, so an unreadable file counts as an empty one and is not
	// tried again at each lookup. Loading a name again replaces its entry, along with changes not
	// yet flushed.
	Files[Filename.Native()] = std::move(File);
	return bRead;
}

FConfigFile* FConfigCacheIni::Find(const FString& Filename)
{
	const auto It = Files.find(Filename.Native());
	return It == Files.end() ? nullptr : It->second.get();
}

FConfigFile& FConfigCacheIni::FindOrAdd(const FString& Filename)
{
	if (FConfigFile* File = Find(Filename)) return *File;
	LoadFile(Filename);
	// LoadFile stores an entry whatever the read gave, so this Find cannot return null.
	return *Find(Filename);
}

// A missing section or key returns false and leaves Value untouched, so callers can preset a
// default.
bool FConfigCacheIni::GetString(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString& Filename)
{
	const FString* Found = FindOrAdd(Filename).Find(Section, Key);
	if (!Found) return false;
	Value = *Found;
	return true;
}

bool FConfigCacheIni::GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value, const FString& Filename)
{
	const FString* Found = FindOrAdd(Filename).Find(Section, Key);
	return Found && ParseBool(Found->TrimStartAndEnd(), Value);
}

bool FConfigCacheIni::GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value, const FString& Filename)
{
	const FString* Found = FindOrAdd(Filename).Find(Section, Key);
	return Found && ParseNumber(*Found, Value);
}

bool FConfigCacheIni::GetInt64(const TCHAR* Section, const TCHAR* Key, int64& Value, const FString& Filename)
{
	const FString* Found = FindOrAdd(Filename).Find(Section, Key);
	return Found && ParseNumber(*Found, Value);
}

bool FConfigCacheIni::GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value, const FString& Filename)
{
	const FString* Found = FindOrAdd(Filename).Find(Section, Key);
	return Found && ParseNumber(*Found, Value);
}

bool FConfigCacheIni::GetDouble(const TCHAR* Section, const TCHAR* Key, double& Value, const FString& Filename)
{
	const FString* Found = FindOrAdd(Filename).Find(Section, Key);
	return Found && ParseNumber(*Found, Value);
}

bool FConfigCacheIni::GetSection(const TCHAR* Section, TArray<FString>& Lines, const FString& Filename)
{
	const FConfigFile::FSection* Found = FindOrAdd(Filename).FindSection(Section);
	if (!Found) return false;
	// Lines is cleared only once the section is found; its entries carry values without the quotes
	// ToText may add.
	Lines.Reset();
	for (const auto& Pair : Found->Keys) Lines.Add(Pair.first + TEXT("=") + Pair.second);
	return true;
}

void FConfigCacheIni::SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value, const FString& Filename)
{
	FindOrAdd(Filename).Set(Section, Key, FString(Value));
}

void FConfigCacheIni::SetBool(const TCHAR* Section, const TCHAR* Key, bool Value, const FString& Filename)
{
	FindOrAdd(Filename).Set(Section, Key, Value ? FString(TEXT("True")) : FString(TEXT("False")));
}

void FConfigCacheIni::SetInt(const TCHAR* Section, const TCHAR* Key, int32 Value, const FString& Filename)
{
	FindOrAdd(Filename).Set(Section, Key, FString::FromInt(Value));
}

void FConfigCacheIni::SetFloat(const TCHAR* Section, const TCHAR* Key, float Value, const FString& Filename)
{
	FindOrAdd(Filename).Set(Section, Key, FloatText(Value));
}

void FConfigCacheIni::SetDouble(const TCHAR* Section, const TCHAR* Key, double Value, const FString& Filename)
{
	FindOrAdd(Filename).Set(Section, Key, FloatText(Value));
}

bool FConfigCacheIni::RemoveKey(const TCHAR* Section, const TCHAR* Key, const FString& Filename)
{
	return FindOrAdd(Filename).Remove(Section, Key);
}

bool FConfigCacheIni::Flush(bool bRemoveFromCache, const FString& Filename)
{
	bool bAllWritten = true;
	for (auto It = Files.begin(); It != Files.end();)
	{
		const FString Name(It->first);
		// A name matches only as it was spelled when loaded; one that is not cached writes nothing
		// and Flush still returns true.
		const bool bSelected = Filename.IsEmpty() || Name.Equals(Filename, ESearchCase::CaseSensitive);
		if (bSelected && It->second->bDirty)
		{
			if (WriteThroughRename(Name, It->second->ToText())) It->second->bDirty = false;
			else
			{
				std::fprintf(stderr, "Config: cannot write %s\n", ToUtf8(Name).c_str());
				bAllWritten = false;
			}
		}
		// erase returns the next entry, so the loop steps forward itself only when nothing was
		// removed.
		if (bSelected && bRemoveFromCache) It = Files.erase(It);
		else ++It;
	}
	return bAllWritten;
}
