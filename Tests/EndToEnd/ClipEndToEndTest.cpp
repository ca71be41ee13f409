// Clips and frame-time traces from the real game binary: a short clip of the route flight read
// back by ffprobe, the refused capture outside relief mode, and the trace of a storm rescue
// flown from the menu to its delivery with "-HarbourFrameTimes".
#include "CommandOutput.h"
#include "GameRun.h"
#include "HarbourLabels.h"
#include "HarbourRelief.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>

using namespace HarbourEndToEnd;
using Tervalon::Harbour::Relief;

namespace
{
// Must equal the -FixedDeltaTime that GameRun passes, because the clip lengths below are worked
// out from it.
constexpr double FrameSeconds = 0.016666;

std::string Label(const char* Key)
{
	return Tervalon::Harbour::HarbourLabel(Key, 0);
}

// Looks only at the folder itself, not below it. With the error code, a folder that does not exist
// gives an empty list instead of an exception, so a test can ask for clips that were never made.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& Folder, const std::string& Extension)
{
	std::vector<std::filesystem::path> Found;
	std::error_code Error;
	for (const auto& Entry : std::filesystem::directory_iterator(Folder, Error))
	{
		if (Entry.path().extension() == Extension)
		{
			Found.push_back(Entry.path());
		}
	}
	return Found;
}

class ClipRun : public testing::Test
{
protected:
	std::filesystem::path Clips() const { return Game.SavedDir() / "HarbourClips"; }
	std::filesystem::path Traces() const { return Game.SavedDir() / "HarbourFrameTimes"; }

	// Plays the script and returns the game's exit status. The four frames beyond the script's end
	// leave the game time to act on the last key and draw the result.
	int Run(const InputScript& Script, std::vector<std::string> Extra = {})
	{
		Extra.insert(Extra.begin(), {"-Culture=en", "-HarbourCheck=" + Game.CheckLog().string()});
		Game.SetInput(Script.Lines());
		return Game.Run(Extra, Script.Frames() + 4);
	}

	// A new fixture object is made for each test, so every test has its own saved folder and sees
	// only its own clips and traces.
	GameRun Game;
};

TEST_F(ClipRun, BInTheRouteFlightSavesAPortraitClipOfTheTimeFlown)
{
	InputScript Script;
	// Enter falls on frame 1, B on frame 2 and Escape on frame 182, so the clip covers frames 3 to
	// 182: 180 frames, or about 3.0 seconds.
	Script.Wait(1).Press("Enter").Press("B").Wait(179).Press("Escape").Wait(2);
	ASSERT_EQ(Run(Script), 0) << Game.Output();
	EXPECT_TRUE(Game.HudShows(Label("RELIEF_CLIP")));
	EXPECT_TRUE(Game.HudShows(Label("RELIEF_CLIP_SAVED") + "  HarbourClips"));
	const std::vector<std::filesystem::path> Movies = FilesIn(Clips(), ".mp4");
	ASSERT_EQ(Movies.size(), 1u);
	// The options strip keys and section marks, leaving bare values one per line. The stream's
	// width and height come before the format's duration, and the reads below rely on that order.
	// If ffprobe prints nothing, the values stay zero and the checks fail.
	std::istringstream Facts(CommandOutput("ffprobe -v error -select_streams v:0 -show_entries stream=width,height:format=duration "
									 "-of default=nw=1:nk=1 '"
		+ Movies[0].string() + "'"));
	int Width = 0, Height = 0;
	double Seconds = 0.0;
	Facts >> Width >> Height >> Seconds;
	EXPECT_EQ(Width, 360);
	EXPECT_EQ(Height, 640);
	// The frames after B up to and with the one that pauses.
	EXPECT_NEAR(Seconds, 180 * FrameSeconds, 0.002);
}

TEST_F(ClipRun, F10InTheRouteFlightIsRefused)
{
	InputScript Script;
	Script.Wait(1).Press("Enter").Press("F10").Wait(2);
	ASSERT_EQ(Run(Script), 0) << Game.Output();
	EXPECT_TRUE(Game.HudShows(Label("RELIEF_CLIP_ERROR")));
	EXPECT_TRUE(FilesIn(Clips(), ".mp4").empty());
}

TEST_F(ClipRun, ADeliveredStormRescueLeavesACompleteFrameTrace)
{
	InputScript Script;
	Script.EnterReliefFromMenu().Wait(240);
	// The script remembers where the last leg ended, so this flight starts at the player start and
	// the next one at the moorings.
	Script.FlyRescueTo(LevelStops()[Relief::Moorings]).Press("SpaceBar");
	Script.FlyRescueTo(LevelStops()[Relief::Waterfront]).Press("SpaceBar").Wait(30).Press("Escape");
	ASSERT_EQ(Run(Script, {"-HarbourFrameTimes"}), 0) << Game.Output();

	const std::vector<std::filesystem::path> Complete = FilesIn(Traces(), ".complete");
	ASSERT_EQ(Complete.size(), 1u);
	std::filesystem::path Base = Complete[0];
	// Drops ".complete" to get the name the trace's files share; ".hardware" and ".csv" are then
	// appended to it.
	Base.replace_extension();
	EXPECT_TRUE(std::regex_match(Base.filename().string(), std::regex("[0-9A-F]{32}")));
	EXPECT_TRUE(std::regex_match(ReadText(Base.string() + ".hardware"),
		std::regex("cpu=[^\n]*\ngpu=NullRHI\nram_bytes=[1-9][0-9]*\nbinary=[^\n]*TervalonHarbour\n")));

	std::istringstream Csv(ReadText(Base.string() + ".csv"));
	std::string Line;
	std::getline(Csv, Line);
	EXPECT_EQ(Line, "frame,phase,interval_ms,focused,preset,width,height");
	// Every row must report a focused window, the default preset and a 1280 by 720 size, with the
	// interval given to nine decimals.
	const std::regex Row("(\\d+),(pickup|storm|arrival),\\d+\\.\\d{9},1,default,1280,720");
	std::set<std::string> Phases;
	int Rows = 0;
	while (std::getline(Csv, Line))
	{
		std::smatch Match;
		ASSERT_TRUE(std::regex_match(Line, Match, Row)) << Line;
		// Counting up before comparing makes the frame column start at 1 and run on without gaps
		// or repeats.
		EXPECT_EQ(std::stoi(Match[1]), ++Rows);
		Phases.insert(Match[2]);
	}
	// The set shows that each phase occurred at least once; it says nothing about their order.
	EXPECT_EQ(Phases, (std::set<std::string>{"pickup", "storm", "arrival"}));
	// The marker file holds just the number of data rows, so a trace cut short would not match it.
	EXPECT_EQ(ReadText(Complete[0]), std::to_string(Rows));
}
TEST_F(ClipRun, LeavingReliefModeSavesARunningShortClipAndNoTraceIsWrittenWithoutTheSwitch)
{
	InputScript Script;
	// The menu takes frames 0 to 3, B falls on frame 34 and Escape on frame 94. Frames 35 to 94
	// make 60 frames, about one second.
	Script.EnterReliefFromMenu().Wait(30).Press("B").Wait(59).Press("Escape").Wait(2);
	ASSERT_EQ(Run(Script), 0) << Game.Output();
	EXPECT_TRUE(Game.HudShows(Label("RELIEF_CLIP_SAVED") + "  HarbourClips"));
	const std::vector<std::filesystem::path> Movies = FilesIn(Clips(), ".mp4");
	ASSERT_EQ(Movies.size(), 1u);
	const std::string Seconds = CommandOutput("ffprobe -v error -show_entries format=duration -of default=nw=1:nk=1 '"
		+ Movies[0].string() + "'");
	EXPECT_NEAR(std::atof(Seconds.c_str()), 60 * FrameSeconds, 0.002);
	// Without the switch not even the folder may appear.
	EXPECT_FALSE(std::filesystem::exists(Traces()));
}
}
