#include "Misc/ConfigCacheIni.h"

#include "ConfigFile.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformProcess.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <charconv>
#include <cstdio>

namespace
{
FString Unquote(const FString& Value)
{
	if (Value.Len() >= 2 && Value.StartsWith(TEXT("\"")) && Value.EndsWith(TEXT("\""))) return Value.Mid(1, Value.Len() - 2);
	return Value;
}

void ParseInto(FConfigFile& File, const FString& Text, const FString& Filename)
{
	TArray<FString> Lines;
	Text.ParseIntoArrayLines(Lines, false);
	FString Section;
	bool bHaveSection = false;
	for (int32 Number = 0; Number < Lines.Num(); ++Number)
	{
		const FString Line = Lines[Number].TrimStartAndEnd();
		if (Line.IsEmpty() || Line.StartsWith(TEXT(";")) || Line.StartsWith(TEXT("#"))) continue;
		if (Line.StartsWith(TEXT("[")) && Line.EndsWith(TEXT("]")))
		{
			Section = Line.Mid(1, Line.Len() - 2).TrimStartAndEnd();
			bHaveSection = true;
			continue;
		}
		int32 Equals = INDEX_NONE;
		if (!bHaveSection || !Line.FindChar(u'=', Equals) || Equals == 0)
		{
			std::fprintf(stderr, "Config: %s line %d is not \"[Section]\" or \"Key=Value\"; skipped\n", ToUtf8(Filename).c_str(), Number + 1);
			continue;
		}
		FString Key = Line.Left(Equals).TrimStartAndEnd();
		if (Key.StartsWith(TEXT("+"))) Key = Key.Mid(1);
		File.Set(*Section, *Key, Unquote(Line.Mid(Equals + 1).TrimStartAndEnd()));
	}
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

FString FloatText(double Value)
{
	char Buffer[64];
	const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
	return FString(std::string(Buffer, Result.ptr));
}

bool WriteThroughRename(const FString& Filename, const FString& Text)
{
	IFileManager& Files = IFileManager::Get();
	Files.MakeDirectory(*FPaths::GetPath(Filename), true);
	const FString Temporary = Filename + FString::Printf(TEXT(".%u.tmp"), FPlatformProcess::GetCurrentProcessId());
	if (!FFileHelper::SaveStringToFile(Text, *Temporary, FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM))
	{
		Files.Delete(*Temporary);
		return false;
	}
	if (!Files.Move(*Filename, *Temporary, true))
	{
		Files.Delete(*Temporary);
		return false;
	}
	return true;
}
}

FConfigCacheIni::FConfigCacheIni() = default;
FConfigCacheIni::~FConfigCacheIni() = default;

bool FConfigCacheIni::LoadFile(const FString& Filename)
{
	auto File = std::make_unique<FConfigFile>();
	FString Text;
	bool bRead = true;
	if (IFileManager::Get().FileSize(*Filename) >= 0)
	{
		bRead = FFileHelper::LoadFileToString(Text, *Filename);
		if (!bRead) std::fprintf(stderr, "Config: cannot read %s\n", ToUtf8(Filename).c_str());
		ParseInto(*File, Text, Filename);
	}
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
	return *Find(Filename);
}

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
		if (bSelected && bRemoveFromCache) It = Files.erase(It);
		else ++It;
	}
	return bAllWritten;
}
