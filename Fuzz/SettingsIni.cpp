// The player's user settings file through the engine's ini reader, read the way the game reads
// its settings. A loaded file saves to text that loads and re-saves to the same bytes.
#include "FuzzCheck.h"
#include "FuzzFile.h"
#include "SettingsKeys.h"

#include "Misc/ConfigCacheIni.h"

namespace
{
void ReadSettings(FConfigCacheIni& Config, const FString& File)
{
	for (const SettingsKey& Key : SettingsKeys)
	{
		if (Key.bIsBool)
		{
			bool Value = false;
			Config.GetBool(SettingsSection, Key.Name, Value, File);
		}
		else
		{
			int32 Value = 0;
			Config.GetInt(SettingsSection, Key.Name, Value, File);
		}
	}
}

// Loads File, changes one key of a section of our own (so the file is written) and flushes it.
std::string Resaved(const FString& File, const TCHAR* Mark)
{
	FConfigCacheIni Config;
	FUZZ_CHECK(Config.LoadFile(File));
	ReadSettings(Config, File);
	Config.SetString(TEXT("Fuzz.Resave"), TEXT("Mark"), Mark, File);
	FUZZ_CHECK(Config.Flush(false, File));
	return FuzzFile::Read(ToUtf8(File));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	const FString File(FuzzFile::Write(data, size, "GameUserSettings.ini").string());
	const std::string First = Resaved(File, TEXT("first"));
	Resaved(File, TEXT("second"));
	FUZZ_CHECK(Resaved(File, TEXT("first")) == First);
	return 0;
}
