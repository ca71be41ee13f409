// Ini files: "[Section]" headers, "Key=Value" lines, ';' or '#' comment lines.
// Bools read true/false, yes/no, on/off, 1/0 in any case and are written True/False.
#pragma once

#include "CoreMinimal.h"

#include <map>
#include <memory>

class FConfigFile;

class FConfigCacheIni
{
public:
	FConfigCacheIni();
	~FConfigCacheIni();

	// Reads Filename into the cache under that name (a missing file is an empty one; a
	// malformed line is reported on standard error and skipped).
	bool LoadFile(const FString& Filename);

	bool GetString(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString& Filename);
	bool GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value, const FString& Filename);
	bool GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value, const FString& Filename);
	bool GetInt64(const TCHAR* Section, const TCHAR* Key, int64& Value, const FString& Filename);
	bool GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value, const FString& Filename);
	bool GetDouble(const TCHAR* Section, const TCHAR* Key, double& Value, const FString& Filename);
	bool GetSection(const TCHAR* Section, TArray<FString>& Lines, const FString& Filename);

	void SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value, const FString& Filename);
	void SetBool(const TCHAR* Section, const TCHAR* Key, bool Value, const FString& Filename);
	void SetInt(const TCHAR* Section, const TCHAR* Key, int32 Value, const FString& Filename);
	void SetFloat(const TCHAR* Section, const TCHAR* Key, float Value, const FString& Filename);
	void SetDouble(const TCHAR* Section, const TCHAR* Key, double Value, const FString& Filename);
	bool RemoveKey(const TCHAR* Section, const TCHAR* Key, const FString& Filename);

	// Writes a changed file through a temporary file and a rename; with an empty name,
	// every changed file. False when a write failed.
	bool Flush(bool bRemoveFromCache, const FString& Filename = FString());

private:
	FConfigFile* Find(const FString& Filename);
	FConfigFile& FindOrAdd(const FString& Filename);

	std::map<std::u16string, std::unique_ptr<FConfigFile>> Files;
};

extern FConfigCacheIni* GConfig;
extern FString GEngineIni;
extern FString GGameIni;
extern FString GGameUserSettingsIni;
extern FString GInputIni;
