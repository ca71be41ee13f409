// The harbour route flown by the real game: stops counted only once saved, the whole route,
// a save that cannot be written, restarts, free flight, and a stop that survives a restart of
// the game. Every flight is scripted from the level's own stop positions.
#include "GameRun.h"

#include "HarbourFiles.h"
#include "HarbourLabels.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>

using namespace HarbourEndToEnd;

namespace
{
// GameRun's fixed frame time.
constexpr double FrameSeconds = 0.016666;

using Point = LevelPoint;

// Builds the bytes the game is expected to store once Stop stops are done: four letters, a version
// byte of 1, the stop count and a CRC-32 of those six, ten bytes in all. Tests compare the whole
// file against it, and StoreCheckpoint plants it before a run.
std::string Checkpoint(int Stop)
{
	std::string Bytes = "TVHC";
	Bytes += static_cast<char>(1);
	Bytes += static_cast<char>(Stop);
	// The checksum is taken before its own bytes are appended, so it covers the first six bytes
	// only.
	const std::uint32_t Crc = Tervalon::Harbour::HarbourCrc32(Bytes);
	// Least significant byte first: a checksum of 0x11223344 is appended as 44 33 22 11.
	for (int Shift = 0; Shift < 32; Shift += 8)
	{
		Bytes += static_cast<char>((Crc >> Shift) & 0xFF);
	}
	return Bytes;
}

std::string Label(const char* Key)
{
	return Tervalon::Harbour::HarbourLabel(Key, 0);
}

// Stop indexes the table and so must be 0 to 2. It equals the number of stops already done: with
// Checkpoint(1) on disk the HUD shows Destination(1), which begins "2 / 3" and names the
// lighthouse.
std::string Destination(int Stop)
{
	static const char* const Landmarks[3] = {"HARBOUR_WATERFRONT", "HARBOUR_LIGHTHOUSE", "HARBOUR_MOORINGS"};
	return std::to_string(Stop + 1) + " / 3    " + Label(Landmarks[Stop]);
}

// The check-log words of the route, in the order they were written.
std::vector<std::string> RouteWords(const GameRun& Game)
{
	static const std::vector<std::string> Words = {
		"started", "moved", "waterfront_in_range", "saved_waterfront", "completed", "restored_waterfront"};
	std::vector<std::string> Found;
	// Other log lines are dropped but repeats are kept, so a second "started" would fail the exact
	// comparisons in the tests.
	for (const std::string& Line : Game.CheckLines())
	{
		if (std::find(Words.begin(), Words.end(), Line) != Words.end())
		{
			Found.push_back(Line);
		}
	}
	return Found;
}

std::filesystem::path SaveFile(const GameRun& Game)
{
	return Game.Folder() / "HarbourCircuit.sav";
}

std::vector<std::string> TemporaryFiles(const GameRun& Game)
{
	std::vector<std::string> Found;
	// With the error code, a folder that cannot be opened gives an empty list instead of an
	// exception.
	std::error_code Error;
	for (const auto& Entry : std::filesystem::directory_iterator(Game.Folder(), Error))
	{
		if (Entry.path().extension() == ".tmp")
		{
			Found.push_back(Entry.path().filename().string());
		}
	}
	return Found;
}

// Every logged frame's drawn texts; a frame drawn like the one before it is not logged.
std::map<int, std::vector<std::string>> HudFrames(const GameRun& Game)
{
	// The map is ordered by frame number, which lets the two searches below return the first match
	// they meet.
	std::map<int, std::vector<std::string>> Frames;
	for (const HudLine& Line : Game.Hud())
	{
		Frames[Line.Frame].push_back(Line.Text);
	}
	return Frames;
}

bool Shows(const std::vector<std::string>& Texts, const std::string& Text)
{
	// Part of a drawn line is enough, so Destination(1) also matches a line that goes on with the
	// distance.
	return std::any_of(
		Texts.begin(), Texts.end(), [&](const std::string& Drawn) { return Drawn.find(Text) != std::string::npos; });
}

// First logged frame at or after From that shows Text; -1 when none.
int FirstFrameShowing(const GameRun& Game, const std::string& Text, int From = 0)
{
	for (const auto& [Frame, Texts] : HudFrames(Game))
	{
		if (Frame >= From && Shows(Texts, Text))
		{
			return Frame;
		}
	}
	return -1;
}

// First logged frame after From that no longer shows Text; -1 when none.
int FirstFrameWithout(const GameRun& Game, const std::string& Text, int From)
{
	for (const auto& [Frame, Texts] : HudFrames(Game))
	{
		// From itself is excluded here, while FirstFrameShowing includes it.
		if (Frame > From && !Shows(Texts, Text))
		{
			return Frame;
		}
	}
	return -1;
}

std::string Metres(Point From, Point To)
{
	// Positions are in hundredths of a metre and height is left out: from (0, 0) to (3000, 4000)
	// is 5000 units, which gives "50 m".
	return std::to_string(std::lround(std::hypot(To.X - From.X, To.Y - From.Y) / 100.0)) + " m";
}

class HarbourRoute : public testing::Test
{
protected:
	// Runs the game for the script's length plus ExtraFrames, so that what the last key causes can
	// still be drawn and logged. Returns the game's result, 0 for a clean end. It may be called
	// again in one test; the folder and its files carry over.
	int Run(const InputScript& Script, int ExtraFrames = 4)
	{
		Game.SetInput(Script.Lines());
		return Game.Run({"-Culture=en", "-HarbourCheck=" + Game.CheckLog().string()}, Script.Frames() + ExtraFrames);
	}

	void StoreCheckpoint(int Stop)
	{
		// The temporary stream closes at the end of this statement, so the bytes are on disk
		// before the game starts.
		std::ofstream(SaveFile(Game), std::ios::binary) << Checkpoint(Stop);
	}

	GameRun Game;
	const std::array<Point, 3> Stops = LevelStops();
};
}

TEST_F(HarbourRoute, WaterfrontIsCountedAndSavedWithItsCheckLogWords)
{
	InputScript Script;
	Script.Press("Enter").FlyTo(Stops[0]).Press("SpaceBar");
	ASSERT_EQ(Run(Script), 0) << Game.Output();

	EXPECT_EQ(RouteWords(Game), (std::vector<std::string>{"started", "moved", "waterfront_in_range", "saved_waterfront"}));
	EXPECT_EQ(ReadText(SaveFile(Game)), Checkpoint(1));
	EXPECT_TRUE(TemporaryFiles(Game).empty());
	EXPECT_TRUE(Game.HudShows(Destination(1)));
	EXPECT_TRUE(Game.HudShows(Label("CREW_WAYPOINT")));
}

TEST_F(HarbourRoute, WholeRouteEndsCompletedWithStopThreeSaved)
{
	InputScript Script;
	Script.Press("Enter").FlyTo(Stops[0]).Press("SpaceBar");
	Script.FlyTo(Stops[1]).Press("SpaceBar");
	Script.FlyTo(Stops[2]).Press("SpaceBar");
	ASSERT_EQ(Run(Script), 0) << Game.Output();

	EXPECT_EQ(RouteWords(Game),
		(std::vector<std::string>{"started", "moved", "waterfront_in_range", "saved_waterfront", "completed"}));
	EXPECT_EQ(ReadText(SaveFile(Game)), Checkpoint(3));
	EXPECT_TRUE(TemporaryFiles(Game).empty());
	EXPECT_TRUE(Game.HudShows(Label("CREW_LIGHTHOUSE"))) << "the second stop's crew line";
	EXPECT_TRUE(Game.HudShows(">  " + Label("MENU_RESET"))) << "a completed route returns to the menu";
}

TEST_F(HarbourRoute, PausedRouteResumesWhereItStopped)
{
	const Point Halfway{Stops[0].X / 2.0, Stops[0].Y / 2.0};
	InputScript Script;
	Script.Press("Enter").FlyTo(Halfway).Press("Escape");
	// Frames count from 0, so the last frame scripted so far, the one with Escape, is Paused - 1.
	// The search for the menu starts there.
	const int Paused = Script.Frames();
	Script.Wait(30).Press("Escape").FlyTo(Stops[0]).Press("SpaceBar");
	ASSERT_EQ(Run(Script), 0) << Game.Output();

	EXPECT_GE(FirstFrameShowing(Game, ">  " + Label("MENU_RESUME"), Paused - 1), 0);
	EXPECT_EQ(RouteWords(Game), (std::vector<std::string>{"started", "moved", "waterfront_in_range", "saved_waterfront"}))
		<< "the back key resumes without a second start";
	EXPECT_EQ(ReadText(SaveFile(Game)), Checkpoint(1));
}

TEST_F(HarbourRoute, StopKeyFarFromTheStopChangesNothing)
{
	InputScript Script;
	Script.Press("Enter").Wait(2).Press("SpaceBar").Wait(2);
	ASSERT_EQ(Run(Script), 0) << Game.Output();

	// Without flight there is no "moved", and without a stop in range neither the range word nor a
	// save.
	EXPECT_EQ(RouteWords(Game), (std::vector<std::string>{"started"}));
	EXPECT_FALSE(std::filesystem::exists(SaveFile(Game)));
	EXPECT_FALSE(Game.HudShows(Destination(1)));
	EXPECT_TRUE(Game.HudShows(Destination(0)));
}

TEST_F(HarbourRoute, FailedSaveShowsItsNoticeForEightSecondsAndKeepsTheStop)
{
	// A folder where the checkpoint belongs: it can be neither read at start-up nor replaced.
	std::filesystem::create_directory(SaveFile(Game));
	const std::string Failed = "Could not save the harbour route. Try again.";
	constexpr double NoticeSeconds = 8.0;
	InputScript Script;
	Script.Press("Enter").FlyTo(Stops[0]).Press("SpaceBar");
	// 8.0 / 0.016666 gives 480 whole frames; the 10 more leave room to see the notice go.
	ASSERT_EQ(Run(Script, static_cast<int>(NoticeSeconds / FrameSeconds) + 10), 0) << Game.Output();

	const int Shown = FirstFrameShowing(Game, Failed);
	ASSERT_GE(Shown, 0);
	// Shown came from the same log, so the lookup finds a logged frame and does not add an empty
	// one.
	EXPECT_TRUE(Shows(HudFrames(Game)[Shown], Destination(0))) << "the stop is not counted";
	const int Cleared = FirstFrameWithout(Game, Failed, Shown);
	ASSERT_GT(Cleared, Shown);
	// With two frames of tolerance, a difference of 479 to 482 frames passes.
	EXPECT_NEAR((Cleared - Shown) * FrameSeconds, NoticeSeconds, 2 * FrameSeconds);
	// The stop was reached, but its "saved_waterfront" word is missing because that word waits for
	// a successful save.
	EXPECT_EQ(RouteWords(Game), (std::vector<std::string>{"started", "moved", "waterfront_in_range"}));
	EXPECT_TRUE(std::filesystem::is_directory(SaveFile(Game)));
	EXPECT_TRUE(TemporaryFiles(Game).empty());
}

TEST_F(HarbourRoute, SavedWaterfrontSurvivesARestartOfTheGame)
{
	InputScript First;
	First.Press("Enter").FlyTo(Stops[0]).Press("SpaceBar");
	ASSERT_EQ(Run(First), 0) << Game.Output();
	ASSERT_EQ(ReadText(SaveFile(Game)), Checkpoint(1));

	// The next run resumes at the Waterfront itself and flies on to the Lighthouse.
	std::filesystem::remove(Game.CheckLog());
	InputScript Second;
	// From tells the script where the restored flight begins; the steering to the second stop is
	// worked out from there, not from the start point.
	Second.From(Stops[0]).Press("Enter").Wait(1).FlyTo(Stops[1]).Press("SpaceBar");
	ASSERT_EQ(Run(Second), 0) << Game.Output();

	EXPECT_EQ(RouteWords(Game), (std::vector<std::string>{"restored_waterfront", "moved"}))
		<< "resuming writes no start word";
	EXPECT_TRUE(Game.HudShows(Destination(1) + "    " + Metres(Stops[0], Stops[1])));
	EXPECT_EQ(ReadText(SaveFile(Game)), Checkpoint(2));
	EXPECT_TRUE(Game.HudShows(Label("CREW_LIGHTHOUSE")));
}

TEST_F(HarbourRoute, RestartKeyRewritesStopZeroAndReturnsToStart)
{
	StoreCheckpoint(2);
	InputScript Script;
	Script.Wait(2).Press("R").Wait(2);
	ASSERT_EQ(Run(Script), 0) << Game.Output();

	// Restarting keeps the file and stores a count of zero in it.
	EXPECT_EQ(ReadText(SaveFile(Game)), Checkpoint(0));
	EXPECT_TRUE(TemporaryFiles(Game).empty());
	EXPECT_EQ(FirstFrameShowing(Game, ">  " + Label("MENU_RESUME")), 0);
	// R follows two waited frames, 0 and 1, so it falls on frame 2, and the menu changes in that
	// same frame.
	EXPECT_EQ(FirstFrameShowing(Game, ">  " + Label("MENU_START")), 2);
}

TEST_F(HarbourRoute, FreeFlightWritesNothingAndHandsBackThePausedRoute)
{
	StoreCheckpoint(1);
	InputScript Script;
	Script.Press("Down").Press("Enter");
	// On the route the stop key could save a stop; in free flight it must leave the checkpoint and
	// the log words alone.
	Script.FlyTo({3000.0, 0.0}).Press("SpaceBar").Press("Escape");
	const int Paused = Script.Frames();
	Script.Press("Down").Press("Enter");
	const int Handed = Script.Frames();
	ASSERT_EQ(Run(Script), 0) << Game.Output();

	EXPECT_EQ(ReadText(SaveFile(Game)), Checkpoint(1));
	EXPECT_EQ(RouteWords(Game), (std::vector<std::string>{"restored_waterfront"}));
	EXPECT_GE(FirstFrameShowing(Game, ">  " + Label("MENU_HARBOUR_ROUTE"), Paused), 0) << "free flight was on";
	// Four spaces mark an item that is not selected and ">  " the selected one. Free flight being
	// offered again, with Resume selected in the same frame, shows that the route is back.
	const int Back = FirstFrameShowing(Game, "    " + Label("MENU_FREE_FLIGHT"), Handed - 1);
	ASSERT_GE(Back, 0);
	EXPECT_TRUE(Shows(HudFrames(Game)[Back], ">  " + Label("MENU_RESUME")));

	// Resuming after the same detour starts from the paused position by the Waterfront. (A
	// resumed route is away from the start point, so it writes "moved" at once.)
	std::filesystem::remove(Game.CheckLog());
	StoreCheckpoint(1);
	// This extends the script already used, so the second run replays the whole detour before it
	// resumes.
	Script.Press("Enter").Wait(2);
	ASSERT_EQ(Run(Script), 0) << Game.Output();
	// Handed is the frame of the added Enter. The full distance between the first two stops shows
	// that the flight to (3000, 0) did not move the paused route. Were that frame not logged, the
	// lookup would give no texts and the check would fail.
	EXPECT_TRUE(Shows(HudFrames(Game)[Handed], Destination(1) + "    " + Metres(Stops[0], Stops[1])));
}
