// Start-up as a verification run sees it: the check log, the save folder and the unavailable
// scene, with the real game binary.
#include "GameRun.h"

#include "HarbourCheckpoint.h"
#include "HarbourFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

using namespace HarbourEndToEnd;

namespace
{
// The notice that tells a scene that failed to start from one that did; tests look for it both
// ways.
const char* const Unavailable = "Harbour scene unavailable.";

// The console-variable lines between "fresh" and "ready": each of the three at most once, in
// this order, as a name, "=" and an integer.
bool AreConsoleVariableLines(const std::vector<std::string>& Lines, std::size_t First, std::size_t End)
{
	// Next only moves forward, which enforces the order and rules out repeats. If
	// "r.RDG.ParallelExecute=1" comes first, Next ends at 2, so a later
	// "r.RDG.ParallelDestruction=0" finds no match, Next runs to 3 and the result is false. An
	// empty range passes, since none of the three lines is required.
	const char* const Names[] = {"r.RDG.ParallelDestruction=", "r.RDG.ParallelExecute=", "r.Visibility.TaskSchedule="};
	std::size_t Next = 0;
	for (std::size_t Line = First; Line < End; ++Line)
	{
		while (Next < 3 && Lines[Line].rfind(Names[Next], 0) != 0)
		{
			++Next;
		}
		if (Next == 3)
		{
			return false;
		}
		const std::string Value = Lines[Line].substr(std::strlen(Names[Next]));
		// A loose integer test: the value must not be empty and may hold only digits and minus
		// signs.
		if (Value.empty() || Value.find_first_not_of("-0123456789") != std::string::npos)
		{
			return false;
		}
		++Next;
	}
	return true;
}

// The log lies directly in the run's folder, and the save folder follows the log, so tests that
// use this argument put their checkpoints in Game.Folder().
std::string CheckArgument(const GameRun& Game)
{
	return "-HarbourCheck=" + Game.CheckLog().string();
}

// The six leading bytes followed by their CRC-32, least significant byte first.
std::string WithChecksum(std::string Bytes)
{
	// Taken before the loop appends anything, so the sum covers the original bytes only. A sum of
	// 0x11223344 is appended as 44 33 22 11.
	const std::uint32_t Crc = Tervalon::Harbour::HarbourCrc32(Bytes);
	for (int Shift = 0; Shift < 32; Shift += 8)
	{
		Bytes.push_back(static_cast<char>((Crc >> Shift) & 0xFF));
	}
	return Bytes;
}
}

TEST(Startup, FirstVerificationRunWritesFreshConsoleVariablesThenReady)
{
	GameRun Game;
	ASSERT_EQ(Game.Run({"-HarbourVerify", CheckArgument(Game)}), 0) << Game.Output();
	const std::vector<std::string> Lines = Game.CheckLines();
	// Ensures that "fresh" and "ready" are separate lines and that the range from 1 to size - 1
	// below is valid; with exactly two lines it is empty.
	ASSERT_GE(Lines.size(), 2u);
	EXPECT_EQ(Lines.front(), "fresh");
	EXPECT_EQ(Lines.back(), "ready");
	EXPECT_TRUE(AreConsoleVariableLines(Lines, 1, Lines.size() - 1));
	EXPECT_FALSE(Game.HudShows(Unavailable));
}

TEST(Startup, EnvironmentGivesTheVerificationPathAndTheSaveFolderFollowsTheLog)
{
	GameRun Game;
	Game.SetEnvironment("TERVALON_HARBOUR_CHECK_PATH", Game.CheckLog().string());
	ASSERT_EQ(Game.Run({"-HarbourVerify"}), 0) << Game.Output();
	const std::vector<std::string> Logged = Game.CheckLines();
	ASSERT_FALSE(Logged.empty());
	EXPECT_EQ(Logged.back(), "ready");

	// A second run finds the route checkpoint beside the check log, not in the saved folder.
	WriteBytes(Game.Folder() / "HarbourCircuit.sav", "not a checkpoint");
	// The variable set above stays with Game, so this run gets the same log path. Its notice
	// proves that the damaged file beside the log was the one read.
	Game.Run({"-HarbourVerify"});
	EXPECT_TRUE(Game.HudShows("Could not read the harbour save. Press R to restart."));
}

TEST(Startup, PlayerSaveLogsTheFullCheckpointPathFirst)
{
	GameRun Game;
	ASSERT_EQ(Game.Run({"-HarbourVerify", CheckArgument(Game), "-HarbourPlayerSave"}), 0) << Game.Output();
	const std::vector<std::string> Lines = Game.CheckLines();
	ASSERT_FALSE(Lines.empty());
	// With the player-save switch the checkpoint path lies under the saved folder, although the
	// check log is still outside it.
	const std::filesystem::path Expected = Game.SavedDir() / "SaveGames" / "HarbourCircuit.sav";
	EXPECT_EQ(Lines.front(), "player_save=" + Expected.string());
	EXPECT_EQ(Lines.back(), "ready");
}

TEST(Startup, EnvironmentIsIgnoredWithoutVerification)
{
	GameRun Game;
	Game.SetEnvironment("TERVALON_HARBOUR_CHECK_PATH", Game.CheckLog().string());
	// Neither the verify switch nor a check path is on the command line, so the variable alone
	// must not create a log.
	ASSERT_EQ(Game.Run({}), 0) << Game.Output();
	EXPECT_FALSE(std::filesystem::exists(Game.CheckLog()));
	EXPECT_FALSE(Game.HudShows(Unavailable));
}

// One command line that gives the game no check log it can use.
struct UnusableCheckLog
{
	const char* Name;
	std::vector<std::string> Arguments;
	friend void PrintTo(const UnusableCheckLog& Case, std::ostream* Out) { *Out << Case.Name; }
};

class StartupWithoutUsableCheckLog : public testing::TestWithParam<UnusableCheckLog>
{
};

TEST_P(StartupWithoutUsableCheckLog, LeavesTheSceneUnavailableAndWritesNoReady)
{
	GameRun Game;
	// The game still exits with 0: an unusable log path shows on the screen, not in the exit
	// status.
	ASSERT_EQ(Game.Run(GetParam().Arguments), 0) << Game.Output();
	EXPECT_TRUE(Game.HudShows(Unavailable));
	EXPECT_FALSE(std::filesystem::exists(Game.CheckLog()));
	// The relative path is also looked for under the run's folder, so a log written there would
	// not go unnoticed.
	EXPECT_FALSE(std::filesystem::exists(Game.Folder() / "relative" / "check.log"));
}

INSTANTIATE_TEST_SUITE_P(Startup, StartupWithoutUsableCheckLog,
	testing::Values(UnusableCheckLog{"VerifyWithoutPath", {"-HarbourVerify"}},
		UnusableCheckLog{"RelativePath", {"-HarbourCheck=relative/check.log"}},
		UnusableCheckLog{"VerifyWithRelativePath", {"-HarbourVerify", "-HarbourCheck=relative/check.log"}}),
	[](const testing::TestParamInfo<UnusableCheckLog>& Info) { return std::string(Info.param.Name); });

TEST(Startup, CheckpointAtTheWaterfrontRestoresTheRoute)
{
	GameRun Game;
	// The number saved is one more than the stop's index in the level: 1 stands for the
	// Waterfront, tagged HarbourStop0. The second path is the temporary file used for the write.
	ASSERT_TRUE(Tervalon::Harbour::SaveCheckpoint(Game.Folder() / "HarbourCircuit.sav", Game.Folder() / "cp.tmp", 1));
	ASSERT_EQ(Game.Run({"-HarbourVerify", CheckArgument(Game)}), 0) << Game.Output();
	const std::vector<std::string> Lines = Game.CheckLines();
	ASSERT_FALSE(Lines.empty());
	EXPECT_EQ(Lines.front(), "restored_waterfront");
	EXPECT_EQ(Lines.back(), "ready");
	EXPECT_TRUE(Game.HudShows("Waterfront   Navigation waypoint recorded."));
}

// One checkpoint the game must refuse: damaged bytes, or a folder under the file's name.
struct UnusableCheckpoint
{
	const char* Name;
	std::string Bytes; // empty: a folder stands where the file belongs
	friend void PrintTo(const UnusableCheckpoint& Case, std::ostream* Out) { *Out << Case.Name; }
};

class StartupWithUnusableCheckpoint : public testing::TestWithParam<UnusableCheckpoint>
{
};

TEST_P(StartupWithUnusableCheckpoint, StartsFreshWithItsNoticeAndLeavesItAsItWas)
{
	GameRun Game;
	const std::filesystem::path Checkpoint = Game.Folder() / "HarbourCircuit.sav";
	if (GetParam().Bytes.empty())
	{
		std::filesystem::create_directories(Checkpoint);
	}
	else
	{
		WriteBytes(Checkpoint, GetParam().Bytes);
	}
	ASSERT_EQ(Game.Run({"-HarbourVerify", CheckArgument(Game)}, 30), 0) << Game.Output();
	const std::vector<std::string> Lines = Game.CheckLines();
	ASSERT_FALSE(Lines.empty());
	// The log must claim neither a fresh start nor a restored route, although the menu offers
	// Start as it would on a new one.
	EXPECT_NE(Lines.front(), "fresh");
	EXPECT_NE(Lines.front(), "restored_waterfront");
	EXPECT_EQ(Lines.back(), "ready");
	EXPECT_TRUE(Game.HudShows("Could not read the harbour save. Press R to restart."));
	EXPECT_TRUE(Game.HudShows(">  Start"));
	if (GetParam().Bytes.empty())
	{
		EXPECT_TRUE(std::filesystem::is_directory(Checkpoint));
	}
	else
	{
		// The refused file must keep its exact bytes, so starting up may not overwrite or repair
		// it.
		EXPECT_EQ(ReadText(Checkpoint), GetParam().Bytes);
	}
}

// StopOutOfRange and FutureVersion carry a correct checksum, so only the stop or the version can
// be the reason for refusal. Stop 4 is one past the last valid value, 3. WrongChecksum has
// acceptable leading bytes followed by four that do not match them, and Truncated ends after the
// first four bytes.
INSTANTIATE_TEST_SUITE_P(Startup, StartupWithUnusableCheckpoint,
	testing::Values(UnusableCheckpoint{"WrongChecksum", std::string("TVHC\x01\x01", 6) + "xxxx"},
		UnusableCheckpoint{"StopOutOfRange", WithChecksum(std::string("TVHC\x01\x04", 6))},
		UnusableCheckpoint{"FutureVersion", WithChecksum(std::string("TVHC\x02\x01", 6))},
		UnusableCheckpoint{"Truncated", "TVHC"}, UnusableCheckpoint{"FolderInItsPlace", ""}),
	[](const testing::TestParamInfo<UnusableCheckpoint>& Info) { return std::string(Info.param.Name); });

TEST(Startup, UnwritableCheckLogIsSilent)
{
	GameRun Game;
	std::filesystem::create_directories(Game.Folder() / "blocked");
	const std::filesystem::path Blocked = Game.Folder() / "blocked" / "check.log";
	// A folder under the log's own name makes opening it for writing fail, whatever the
	// permissions of the user running the tests.
	std::filesystem::create_directories(Blocked);
	ASSERT_EQ(Game.Run({"-HarbourVerify", "-HarbourCheck=" + Blocked.string()}), 0) << Game.Output();
	// Unlike a missing or relative path, a log that cannot be opened does not stop the scene from
	// starting.
	EXPECT_FALSE(Game.HudShows(Unavailable));
	EXPECT_TRUE(std::filesystem::is_directory(Blocked));
}

TEST(NoticeCountdown, StandsStillWhileTheRestoredRouteIsPausedInTheMenu)
{
	GameRun Game;
	ASSERT_TRUE(Tervalon::Harbour::SaveCheckpoint(Game.Folder() / "HarbourCircuit.sav", Game.Folder() / "cp.tmp", 1));
	// Five seconds of frames: longer than the notice's 3.5 s.
	ASSERT_EQ(Game.Run({"-HarbourVerify", CheckArgument(Game)}, 300), 0) << Game.Output();
	// The final frame is what counts: the notice appears early in either case, and only its
	// presence at the end shows that the countdown stood still. No input is given, so the menu
	// stays open throughout.
	EXPECT_TRUE(Game.FinalHudShows("Waterfront   Navigation waypoint recorded."));
}

TEST(NoticeCountdown, RunsOutOnAFreshRoute)
{
	GameRun Game;
	WriteBytes(Game.Folder() / "HarbourCircuit.sav", "damaged");
	// Nine seconds of frames: longer than the unreadable-save notice's 8 s.
	ASSERT_EQ(Game.Run({"-HarbourVerify", CheckArgument(Game)}, 540), 0) << Game.Output();
	// Both checks are needed: this one proves that the notice was shown at all, the next that it
	// had gone by the last frame.
	EXPECT_TRUE(Game.HudShows("Could not read the harbour save. Press R to restart."));
	EXPECT_FALSE(Game.FinalHudShows("Could not read the harbour save. Press R to restart."));
}

TEST(Startup, CheckpointAtStopZeroIsAFreshRouteWithoutNoticeOrRouteLine)
{
	GameRun Game;
	ASSERT_TRUE(Tervalon::Harbour::SaveCheckpoint(Game.Folder() / "HarbourCircuit.sav", Game.Folder() / "cp.tmp", 0));
	ASSERT_EQ(Game.Run({"-HarbourVerify", CheckArgument(Game)}), 0) << Game.Output();
	// An empty log would pass this loop without a check, so the ASSERT below makes sure that there
	// were lines to look at.
	for (const std::string& Line : Game.CheckLines())
	{
		EXPECT_NE(Line, "fresh");
		EXPECT_NE(Line, "restored_waterfront");
	}
	const std::vector<std::string> Logged = Game.CheckLines();
	ASSERT_FALSE(Logged.empty());
	EXPECT_EQ(Logged.back(), "ready");
	EXPECT_TRUE(Game.HudShows(">  Start"));
	EXPECT_FALSE(Game.HudShows("Navigation waypoint recorded."));
}

TEST(Startup, CheckpointAtTheLastStopRestoresACompleteRoute)
{
	GameRun Game;
	// Stop 3 means that all three stops are done, so the menu offers Restart and the notice names
	// the last one, the Moorings.
	ASSERT_TRUE(Tervalon::Harbour::SaveCheckpoint(Game.Folder() / "HarbourCircuit.sav", Game.Folder() / "cp.tmp", 3));
	ASSERT_EQ(Game.Run({"-HarbourVerify", CheckArgument(Game)}), 0) << Game.Output();
	const std::vector<std::string> Lines = Game.CheckLines();
	ASSERT_FALSE(Lines.empty());
	EXPECT_NE(Lines.front(), "fresh");
	EXPECT_NE(Lines.front(), "restored_waterfront");
	EXPECT_EQ(Lines.back(), "ready");
	EXPECT_TRUE(Game.HudShows(">  Restart"));
	EXPECT_TRUE(Game.HudShows("Moorings   Navigation waypoint recorded."));
	EXPECT_TRUE(Game.HudShows("Supplies delivered. Passenger ashore."));
}

// One edit of the level text and what start-up must make of it.
struct LevelCase
{
	const char* Name;
	std::string Find;    // text of the level file ...
	std::string Replace; // ... and what stands in its place
	int CheckpointStop;  // -1: no checkpoint file
	bool Starts;
	friend void PrintTo(const LevelCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class StartupOnAChangedLevel : public testing::TestWithParam<LevelCase>
{
protected:
	// A copy of the project whose level differs in one place; everything else is linked.
	static std::filesystem::path ProjectWithLevel(const GameRun& Game, const LevelCase& Case)
	{
		// Only the level is a real copy. The Maps folder has to be a real one, since writing
		// through a link would change the project itself; making it also creates Content, which
		// the links below need.
		const std::filesystem::path Real = HARBOUR_PROJECT_DIR;
		const std::filesystem::path Project = Game.Folder() / "project";
		std::filesystem::create_directories(Project / "Content" / "Maps");
		for (const char* Linked : {"Config", "Engine"})
		{
			std::filesystem::create_directory_symlink(Real / Linked, Project / Linked);
		}
		for (const char* Linked : {"Harbour", "HarbourPreview"})
		{
			std::filesystem::create_directory_symlink(Real / "Content" / Linked, Project / "Content" / Linked);
		}
		std::string Level = ReadText(Real / "Content" / "Maps" / "Harbour.json");
		// Only the first match is replaced, so Find has to be text whose first occurrence is the
		// place meant.
		const std::size_t At = Level.find(Case.Find);
		// An ASSERT cannot be used in a function that returns a value. If the text is not found,
		// the failure is recorded here and the level is written unchanged.
		EXPECT_NE(At, std::string::npos) << Case.Find;
		if (At != std::string::npos)
		{
			Level.replace(At, Case.Find.size(), Case.Replace);
		}
		std::ofstream(Project / "Content" / "Maps" / "Harbour.json") << Level;
		return Project;
	}
};

// A stop tag that names no actor or two, or a saved stop the flight model cannot stand on,
// leaves the scene unavailable before anything reaches the check log; the copy itself starts.
TEST_P(StartupOnAChangedLevel, NeedsEachStopOnceAndASavedStopInsideTheHarbour)
{
	GameRun Game;
	const std::filesystem::path Project = ProjectWithLevel(Game, GetParam());
	// Saved before the run and beside the check log, where a verification run looks for it.
	if (GetParam().CheckpointStop >= 0)
	{
		ASSERT_TRUE(Tervalon::Harbour::SaveCheckpoint(
			Game.Folder() / "HarbourCircuit.sav", Game.Folder() / "cp.tmp", GetParam().CheckpointStop));
	}
	ASSERT_EQ(Game.Run({"-ProjectDir=" + Project.string(), "-HarbourVerify", CheckArgument(Game)}), 0) << Game.Output();
	if (GetParam().Starts)
	{
		EXPECT_FALSE(Game.HudShows(Unavailable));
		const std::vector<std::string> Logged = Game.CheckLines();
		ASSERT_FALSE(Logged.empty());
		EXPECT_EQ(Logged.back(), "ready");
		return;
	}
	EXPECT_TRUE(Game.HudShows(Unavailable));
	// The log must not exist at all, so a refused level leaves not even a first line behind.
	EXPECT_FALSE(std::filesystem::exists(Game.CheckLog()));
}

// UnchangedCopy replaces a tag with itself, which proves that the linked project can start and
// that the other failures come from their edits. The second case gives HarbourStop1 to two actors,
// and the third leaves HarbourStop0 with none. The last turns 5600.0 into 95600.0 and saves stop
// 1, so the route would resume at a place outside the harbour.
INSTANTIATE_TEST_SUITE_P(Startup, StartupOnAChangedLevel,
	testing::Values(LevelCase{"UnchangedCopy", "\"HarbourStop0\"", "\"HarbourStop0\"", 1, true},
		LevelCase{"MooringsAlsoTaggedAsTheLighthouse", "\"HarbourStop2\"", "\"HarbourStop2\", \"HarbourStop1\"", -1, false},
		LevelCase{"WaterfrontUntagged", "\"HarbourStop0\"", "\"HarbourStopZero\"", -1, false},
		LevelCase{"SavedStopOutsideTheHarbour", "5600.0,", "95600.0,", 1, false}),
	[](const testing::TestParamInfo<LevelCase>& Info) { return std::string(Info.param.Name); });

