// The menus as the player sees them: languages, and the settings page stepping and saving.
#include "GameRun.h"

#include "HarbourLabels.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace HarbourEndToEnd;

namespace
{
// The keys the settings file must hold after a save, whether or not the test changed them.
const char* const SettingsKeys[] = {"HudPercent", "Subtitles", "MinimalHud", "Sound", "Camera", "Language",
	"ColourVision", "SafeMargin", "AutoHover", "Portable40"};

// From the first main-menu item: down twice to the settings item and open it.
std::vector<std::string> OpenSettings()
{
	// Uses frames 0 to 2, so the tests add their own presses from frame 3 on.
	return {"0 press Down", "1 press Down", "2 press Enter"};
}

// The first matching line wins. The "=" is part of the prefix, so a key cannot match a longer one
// that begins the same way, and "<missing>" stays distinct from a key stored with an empty value.
std::string ValueOf(const std::vector<std::string>& Lines, const std::string& Key)
{
	for (const std::string& Line : Lines)
	{
		if (Line.rfind(Key + "=", 0) == 0)
		{
			return Line.substr(Key.size() + 1);
		}
	}
	return "<missing>";
}
}

TEST(SettingsPage, StepsHudScaleAndLanguageAndSavesAllTenKeys)
{
	GameRun Game;
	std::vector<std::string> Input = OpenSettings();
	Input.push_back("3 press Right");
	// Five presses, frames 4 to 8, go from the HUD scale row to the language row; Right in frame 9
	// then steps the language.
	for (int Frame = 4; Frame < 9; ++Frame)
	{
		Input.push_back(std::to_string(Frame) + " press Down");
	}
	Input.push_back("9 press Right");
	Game.SetInput(Input);
	ASSERT_EQ(Game.Run({"-Culture=en", "-HarbourCheck=" + Game.CheckLog().string()}, 14), 0) << Game.Output();

	EXPECT_TRUE(Game.HudShows("HUD Scale: 105%"));
	// HudShows searches the rows of the whole run, so the English label from before the step and
	// the Chinese one after it can both be found.
	EXPECT_TRUE(Game.HudShows("平视显示器缩放：105%")) << "the language step switches the labels at once";
	const std::vector<std::string> Lines = ReadLines(Game.SettingsFile());
	for (const char* Key : SettingsKeys)
	{
		EXPECT_NE(ValueOf(Lines, Key), "<missing>") << Key;
	}
	EXPECT_EQ(ValueOf(Lines, "HudPercent"), "105");
	EXPECT_EQ(ValueOf(Lines, "Language"), "1");
	EXPECT_EQ(ValueOf(Lines, "Subtitles"), "True");
}

TEST(SettingsPage, OutOfRangeAndMalformedStoredValuesAreClampedNotTrusted)
{
	GameRun Game;
	std::filesystem::create_directories(Game.SettingsFile().parent_path());
	// Each number lies outside its range: 500 shows as 135%, camera 7 as 3 / 3, margin -5 as 0%
	// and colour vision -3 as Standard. "banana" is no boolean, and the run must still reach
	// "ready".
	std::ofstream(Game.SettingsFile()) << "[Tervalon.Harbour]\nHudPercent=500\nCamera=7\nLanguage=99\n"
										  "SafeMargin=-5\nColourVision=-3\nSubtitles=banana\n";
	Game.SetInput(OpenSettings());
	ASSERT_EQ(Game.Run({"-Culture=en", "-HarbourCheck=" + Game.CheckLog().string()}, 6), 0) << Game.Output();

	// Language 99 reads as 11, Finnish; the settings page shows the clamped values.
	EXPECT_TRUE(Game.HudShows("HUD-mittakaava: 135%"));
	EXPECT_TRUE(Game.HudShows("  3 / 3"));
	EXPECT_TRUE(Game.HudShows("  fi"));
	EXPECT_TRUE(Game.HudShows("  0%"));
	EXPECT_TRUE(Game.HudShows("  Standard"));
	const std::vector<std::string> Logged = Game.CheckLines();
	ASSERT_FALSE(Logged.empty());
	EXPECT_EQ(Logged.back(), "ready");
}

TEST(SettingsPage, BackReturnsToTheSettingsItemWithoutWriting)
{
	GameRun Game;
	std::vector<std::string> Input = OpenSettings();
	Input.push_back("3 press Escape");
	Game.SetInput(Input);
	ASSERT_EQ(Game.Run({"-Culture=en", "-HarbourCheck=" + Game.CheckLog().string()}, 6), 0) << Game.Output();
	EXPECT_TRUE(Game.HudShows(">  " + std::string(Tervalon::Harbour::HarbourLabel("MENU_SETTINGS", 0))));
	// ReadLines gives no lines for a file that does not exist, so this holds whether the file is
	// absent or merely lacks the key.
	EXPECT_EQ(ValueOf(ReadLines(Game.SettingsFile()), "HudPercent"), "<missing>");
}

// Column is the label table's index for the language expected from Culture; column 0 is the
// English one that the test compares against.
struct CultureCase
{
	const char* Culture;
	int Column;
	friend void PrintTo(const CultureCase& Case, std::ostream* Out) { *Out << Case.Culture; }
};

class MenuLanguage : public testing::TestWithParam<CultureCase>
{
};

TEST_P(MenuLanguage, FollowsTheStartingCulture)
{
	GameRun Game;
	ASSERT_EQ(Game.Run({std::string("-Culture=") + GetParam().Culture}, 3), 0) << Game.Output();
	for (const char* Key : {"MENU_SETTINGS", "MENU_QUIT", "PRACTICE_TITLE"})
	{
		const std::string Localised = Tervalon::Harbour::HarbourLabel(Key, GetParam().Column);
		// Guards the two checks below: if both columns held the same text, one check would need it
		// on screen and the other would need it absent.
		ASSERT_NE(Localised, Tervalon::Harbour::HarbourLabel(Key, 0)) << Key;
		EXPECT_TRUE(Game.HudShows(Localised)) << Key << ": " << Localised;
		EXPECT_FALSE(Game.HudShows(Tervalon::Harbour::HarbourLabel(Key, 0))) << Key;
	}
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuLanguage,
	testing::Values(CultureCase{"de-DE", 2}, CultureCase{"ja", 3}, CultureCase{"uk", 9}),
	[](const testing::TestParamInfo<CultureCase>& Info) {
		std::string Name = Info.param.Culture;
		// GoogleTest allows only letters, digits and underscores in these names, so "de-DE"
		// becomes "deDE".
		std::erase(Name, '-');
		return Name;
	});
