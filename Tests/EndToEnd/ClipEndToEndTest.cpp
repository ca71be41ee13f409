// Clips and frame-time traces from the real game binary: a short clip of the route flight read
// back by ffprobe, the refused capture outside relief mode, and the trace of a storm rescue
// flown from the menu to its delivery with "-HarbourFrameTimes".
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
constexpr double FrameSeconds = 0.016666;
constexpr double FullSpeed = 1800.0;

std::string Label(const char* Key)
{
	return Tervalon::Harbour::HarbourLabel(Key, 0);
}

std::string Bytes(const std::filesystem::path& File)
{
	std::ifstream Stream(File, std::ios::binary);
	return {std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>()};
}

std::string Command(const std::string& Line)
{
	std::string Output;
	if (FILE* Pipe = popen(Line.c_str(), "r"))
	{
		char Buffer[256];
		while (fgets(Buffer, sizeof Buffer, Pipe))
		{
			Output += Buffer;
		}
		pclose(Pipe);
	}
	return Output;
}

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

// A stop's X and Y relative to the player start, from the level file.
std::array<double, 2> StopFromStart(int Stop)
{
	// The level file, found upwards from the game binary as the game finds its project.
	std::filesystem::path File;
	std::error_code Error;
	for (std::filesystem::path Folder = std::filesystem::path(HARBOUR_GAME_BINARY).parent_path();
		 File.empty() && Folder != Folder.parent_path(); Folder = Folder.parent_path())
	{
		if (std::filesystem::exists(Folder / "Content" / "Maps" / "Harbour.json", Error))
		{
			File = Folder / "Content" / "Maps" / "Harbour.json";
		}
	}
	std::ifstream Stream(File);
	const nlohmann::json Level = nlohmann::json::parse(Stream, nullptr, false);
	std::array<double, 2> Start{}, Found{1.0e9, 1.0e9};
	for (const auto& Actor : Level.value("actors", nlohmann::json::array()))
	{
		const auto& Location = Actor.value("location", nlohmann::json::array({0.0, 0.0, 0.0}));
		const std::array<double, 2> At{Location.at(0).get<double>(), Location.at(1).get<double>()};
		const auto Tags = Actor.value("tags", nlohmann::json::array());
		if (Actor.value("class", "") == "PlayerStart")
		{
			Start = At;
		}
		if (std::find(Tags.begin(), Tags.end(), "HarbourStop" + std::to_string(Stop)) != Tags.end())
		{
			Found = At;
		}
	}
	return {Found[0] - Start[0], Found[1] - Start[1]};
}

// Frame-numbered key lines for the input script.
class Keys
{
public:
	Keys& Tap(const std::string& Key)
	{
		Lines.push_back(std::to_string(Frame++) + " press " + Key);
		return *this;
	}

	Keys& Hold(const std::string& Key, int Frames)
	{
		if (Frames > 0)
		{
			Lines.push_back(std::to_string(Frame) + " down " + Key);
			Frame += Frames;
			Lines.push_back(std::to_string(Frame) + " up " + Key);
		}
		return *this;
	}

	Keys& Wait(int Frames)
	{
		Frame += Frames;
		return *this;
	}

	// A relief flight: lift off, along X then Y at full stick, and set down.
	Keys& FlyTo(std::array<double, 2> Target)
	{
		Hold("E", 6);
		Hold(Target[0] > Here[0] ? "W" : "S", Steps(Target[0] - Here[0]));
		Hold(Target[1] > Here[1] ? "D" : "A", Steps(Target[1] - Here[1]));
		Hold("Q", 12);
		Here = Target;
		return Wait(1);
	}

	int Frames() const { return Frame; }
	const std::vector<std::string>& Script() const { return Lines; }

private:
	static int Steps(double Distance) { return static_cast<int>(std::lround(std::fabs(Distance) / (FullSpeed * FrameSeconds))); }

	std::vector<std::string> Lines;
	int Frame = 0;
	std::array<double, 2> Here{};
};

class ClipRun : public testing::Test
{
protected:
	std::filesystem::path Clips() const { return Game.SavedDir() / "HarbourClips"; }
	std::filesystem::path Traces() const { return Game.SavedDir() / "HarbourFrameTimes"; }

	int Run(const Keys& Script, std::vector<std::string> Extra = {})
	{
		Extra.insert(Extra.begin(), {"-Culture=en", "-HarbourCheck=" + Game.CheckLog().string()});
		Game.SetInput(Script.Script());
		return Game.Run(Extra, Script.Frames() + 4);
	}

	GameRun Game;
};

TEST_F(ClipRun, BInTheRouteFlightSavesAPortraitClipOfTheTimeFlown)
{
	Keys Script;
	Script.Wait(1).Tap("Enter").Tap("B").Wait(179).Tap("Escape").Wait(2);
	ASSERT_EQ(Run(Script), 0) << Game.Output();
	EXPECT_TRUE(Game.HudShows(Label("RELIEF_CLIP")));
	EXPECT_TRUE(Game.HudShows(Label("RELIEF_CLIP_SAVED") + "  HarbourClips"));
	const std::vector<std::filesystem::path> Movies = FilesIn(Clips(), ".mp4");
	ASSERT_EQ(Movies.size(), 1u);
	std::istringstream Facts(Command("ffprobe -v error -select_streams v:0 -show_entries stream=width,height:format=duration "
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
	Keys Script;
	Script.Wait(1).Tap("Enter").Tap("F10").Wait(2);
	ASSERT_EQ(Run(Script), 0) << Game.Output();
	EXPECT_TRUE(Game.HudShows(Label("RELIEF_CLIP_ERROR")));
	EXPECT_TRUE(FilesIn(Clips(), ".mp4").empty());
}

TEST_F(ClipRun, ADeliveredStormRescueLeavesACompleteFrameTrace)
{
	Keys Script;
	Script.Tap("Down").Tap("Down").Tap("Down").Tap("Enter").Wait(240);
	Script.FlyTo(StopFromStart(Relief::Moorings)).Tap("SpaceBar");
	Script.FlyTo(StopFromStart(Relief::Waterfront)).Tap("SpaceBar").Wait(30).Tap("Escape");
	ASSERT_EQ(Run(Script, {"-HarbourFrameTimes"}), 0) << Game.Output();

	const std::vector<std::filesystem::path> Complete = FilesIn(Traces(), ".complete");
	ASSERT_EQ(Complete.size(), 1u);
	std::filesystem::path Base = Complete[0];
	Base.replace_extension();
	EXPECT_TRUE(std::regex_match(Base.filename().string(), std::regex("[0-9A-F]{32}")));
	EXPECT_TRUE(std::regex_match(Bytes(Base.string() + ".hardware"),
		std::regex("cpu=[^\n]*\ngpu=NullRHI\nram_bytes=[1-9][0-9]*\nbinary=[^\n]*TervalonHarbour\n")));

	std::istringstream Csv(Bytes(Base.string() + ".csv"));
	std::string Line;
	std::getline(Csv, Line);
	EXPECT_EQ(Line, "frame,phase,interval_ms,focused,preset,width,height");
	const std::regex Row("(\\d+),(pickup|storm|arrival),\\d+\\.\\d{9},1,default,1280,720");
	std::set<std::string> Phases;
	int Rows = 0;
	while (std::getline(Csv, Line))
	{
		std::smatch Match;
		ASSERT_TRUE(std::regex_match(Line, Match, Row)) << Line;
		EXPECT_EQ(std::stoi(Match[1]), ++Rows);
		Phases.insert(Match[2]);
	}
	EXPECT_EQ(Phases, (std::set<std::string>{"pickup", "storm", "arrival"}));
	EXPECT_EQ(Bytes(Complete[0]), std::to_string(Rows));
}
TEST_F(ClipRun, LeavingReliefModeSavesARunningShortClipAndNoTraceIsWrittenWithoutTheSwitch)
{
	Keys Script;
	Script.Tap("Down").Tap("Down").Tap("Down").Tap("Enter").Wait(30).Tap("B").Wait(59).Tap("Escape").Wait(2);
	ASSERT_EQ(Run(Script), 0) << Game.Output();
	EXPECT_TRUE(Game.HudShows(Label("RELIEF_CLIP_SAVED") + "  HarbourClips"));
	const std::vector<std::filesystem::path> Movies = FilesIn(Clips(), ".mp4");
	ASSERT_EQ(Movies.size(), 1u);
	const std::string Seconds = Command("ffprobe -v error -show_entries format=duration -of default=nw=1:nk=1 '"
		+ Movies[0].string() + "'");
	EXPECT_NEAR(std::atof(Seconds.c_str()), 60 * FrameSeconds, 0.002);
	EXPECT_FALSE(std::filesystem::exists(Traces()));
}
}
