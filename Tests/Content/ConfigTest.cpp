// The project configuration the engine and the game read at start-up.
#include "ContentReaders.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace HarbourContent;

namespace
{
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. An unreadable
    // file is reported here and then searched as empty text.
    std::string Ini(const char* Name)
    {
        const auto Text = ReadText(ProjectDir() / "Config" / Name);
        EXPECT_TRUE(Text) << Name;
        return Text.value_or("");
    }
}

TEST(ProjectConfig, EngineIniNamesAMapThatExistsAndTheGameMode)
{
    const std::string Engine = Ini("DefaultEngine.ini");
    const char* Maps = "/Script/EngineSettings.GameMapsSettings";
    const auto Map = IniValue(Engine, Maps, "GameDefaultMap");
    // Stops the test here, since the value is dereferenced below.
    ASSERT_TRUE(Map);
    EXPECT_EQ(*Map, "/Game/Maps/Harbour.Harbour");
    // The object path resolves to Content/Maps/Harbour.json under the project folder.
    EXPECT_TRUE(std::filesystem::is_regular_file(FileForObjectPath(*Map, ".json")));
    EXPECT_EQ(IniValue(Engine, Maps, "GlobalDefaultGameMode").value_or(""), "/Script/TervalonHarbour.HarbourGameMode");
}

TEST(ProjectConfig, FestivalPresetIsOffAndNoStoreIdIsPublished)
{
    const std::string Engine = Ini("DefaultEngine.ini");
    // A missing key fails as well: the setting has to be written out as False.
    EXPECT_EQ(IniValue(Engine, "Tervalon.Harbour", "FestivalDemo").value_or(""), "False");
    EXPECT_EQ(IniValue(Engine, "Tervalon.Harbour", "PublishedSteamAppId").value_or(""), "");
}

TEST(ProjectConfig, GameIniCarriesTheProjectVersion)
{
    const auto Version = IniValue(Ini("DefaultGame.ini"), "/Script/EngineSettings.GeneralProjectSettings", "ProjectVersion");
    ASSERT_TRUE(Version);
    EXPECT_FALSE(Version->empty());
}
