// Test snapshots of the relief profile on the real level, in process: a request file naming a run
// makes relief mode leave copies of the profile and screenshots in that run's folder; without a
// valid request nothing at all is written.
#include "FlightSession.h"

#include "HarbourReliefSave.h"

#include "HAL/PlatformProcess.h"
#include "UnrealClient.h"

#include <fstream>

using namespace HarbourFlightTests;
using Tervalon::Harbour::Relief;

namespace
{
// Exactly 32 hexadecimal digits, in upper case. The bad requests below are built from this string
// while globals are initialised, so it has to stay defined above them.
const std::string RunId = "0123456789ABCDEF0123456789ABCDEF";

// A test writes the request file, enters relief mode and moves through the rescue, then looks in
// the run's folder for the copies made at each moment: enter, pickup, delivery and exit.
class QaSnapshots : public FlightSession
{
protected:
	// Binary mode keeps the bytes exactly as given, which the malformed requests depend on. The
	// temporary stream closes at the end of the statement, so the file is complete before the game
	// can read it.
	void Request(const std::string& Bytes) const
	{
		std::ofstream(Game.Folder() / "HarbourQA.request", std::ios::binary) << Bytes;
	}

	void StartAndEnter()
	{
		Boot();
		Game.Step();
		Pawn->EnterRelief(false);
		ASSERT_TRUE(FHarbourPawnInspector::ProfileLock(*Pawn).Held());
	}

	// Lifts off, flies to the stop at full stick and sets down on its pad.
	void FlyAndLandAt(int Stop)
	{
		Hold(EKeys::E, 6);
		// Stop positions are relative to the origin, so the craft's world position is brought into
		// the same frame before it serves as the start of the leg.
		const FVector Craft = Pawn->GetActorLocation() - FHarbourPawnInspector::Origin(*Pawn);
		FlyTo(FHarbourPawnInspector::StopPositions(*Pawn)[Stop], Craft);
		// The descent is held twice as long as the climb, 12 against 6, so that the craft reaches
		// the pad.
		Hold(EKeys::Q, 12);
		Game.Step();
	}

	std::filesystem::path QaFolder() const { return Game.Folder() / "HarbourQA"; }

	// File names join the process id and the phase, so process 1234 entering relief mode leaves
	// 1234-enter.sav.
	std::filesystem::path Snapshot(const std::string& Phase, const char* Extension = ".sav",
		const std::string& RunName = RunId) const
	{
		return QaFolder() / RunName / (std::to_string(FPlatformProcess::GetCurrentProcessId()) + "-" + Phase + Extension);
	}

	// Uses EXPECT because a fatal assertion cannot be used in a function that returns a value.
	// After a failed load the test goes on with whatever the profile holds.
	static Relief Read(const std::filesystem::path& File)
	{
		Relief Profile;
		EXPECT_EQ(Tervalon::Harbour::LoadRelief(File, Profile), Tervalon::Harbour::ReliefSaveLoaded) << File;
		return Profile;
	}

	// With the error code a missing folder gives an empty list instead of an exception. Sorting is
	// needed because directory order is unspecified.
	std::vector<std::string> RunFiles(const std::string& RunName = RunId) const
	{
		std::vector<std::string> Names;
		std::error_code Error;
		for (const auto& Entry : std::filesystem::directory_iterator(QaFolder() / RunName, Error))
		{
			Names.push_back(Entry.path().filename().string());
		}
		std::sort(Names.begin(), Names.end());
		return Names;
	}
};
}

TEST_F(QaSnapshots, EntryKeepsTheProfileAsFoundWithAScreenshotAndLeavingKeepsItAsStored)
{
	Request(RunId);
	StartAndEnter();
	// Taken before the rescue begins: the profile as it was found, idle.
	EXPECT_FALSE(Read(Snapshot("enter")).Active);
	EXPECT_TRUE(FScreenshotRequest::IsScreenshotRequested());
	EXPECT_EQ(ToUtf8(FScreenshotRequest::GetFilename()), Snapshot("enter", ".png").string());
	// Entering only requests the screenshot. The file appears once a frame has been drawn, hence
	// the step before looking for it.
	Game.Step();
	EXPECT_TRUE(std::filesystem::is_regular_file(Snapshot("enter", ".png")));
	EXPECT_FALSE(std::filesystem::exists(Snapshot("exit")));

	Tap(EKeys::Escape);
	const Relief Left = Read(Snapshot("exit"));
	EXPECT_TRUE(Left.Active);
	EXPECT_EQ(Left.Rescue, Relief::PassengerWaiting);
	EXPECT_FALSE(FScreenshotRequest::IsScreenshotRequested());
	const std::string Pid = std::to_string(FPlatformProcess::GetCurrentProcessId());
	// Comparing the full list also proves that leaving adds no picture and that no temporary file
	// stays behind.
	EXPECT_EQ(RunFiles(), (std::vector<std::string>{Pid + "-enter.png", Pid + "-enter.sav", Pid + "-exit.sav"}));
}

TEST_F(QaSnapshots, TheRescuePickupAndDeliveryKeepTheProfileAsStoredWithTheirScreenshots)
{
	Request(RunId);
	StartAndEnter();
	FlyAndLandAt(Relief::Moorings);
	Tap(EKeys::SpaceBar);
	EXPECT_EQ(Read(Snapshot("pickup")).Rescue, Relief::PassengerAboard);
	// Requested in the frame of the handover and written when that frame is drawn.
	EXPECT_TRUE(std::filesystem::is_regular_file(Snapshot("pickup", ".png")));
	EXPECT_FALSE(std::filesystem::exists(Snapshot("delivery")));

	FlyAndLandAt(Relief::Waterfront);
	Tap(EKeys::SpaceBar);
	const Relief Delivered = Read(Snapshot("delivery"));
	EXPECT_EQ(Delivered.Rescue, Relief::NoRescue);
	EXPECT_EQ(Delivered.Pending, Read(Game.Folder() / "HarbourRelief.sav").Pending);
	// Keeps the equality above from passing on two zeros.
	EXPECT_GT(Delivered.Pending, 0);
	EXPECT_TRUE(std::filesystem::is_regular_file(Snapshot("delivery", ".png")));
}

// Relief mode is never left by key here, so the exit copy has to come from the engine shutting
// down.
TEST_F(QaSnapshots, EndOfPlayInReliefModeKeepsTheExitSnapshot)
{
	Request(RunId);
	StartAndEnter();
	Game.Step();
	Game.Engine().Shutdown();
	EXPECT_TRUE(Read(Snapshot("exit")).Active);
	EXPECT_FALSE(std::filesystem::exists(Snapshot("exit", ".png")));
}

TEST_F(QaSnapshots, ALowerCaseRequestNamesALowerCaseFolder)
{
	const std::string Lower = "0123456789abcdef0123456789abcdef";
	Request(Lower);
	StartAndEnter();
	EXPECT_TRUE(std::filesystem::is_regular_file(Snapshot("enter", ".sav", Lower)));
	EXPECT_FALSE(std::filesystem::exists(QaFolder() / RunId));
}

// Entering without a request and leaving with one must give the exit copy alone. The second round
// turns this around: once the request is gone, neither moment writes.
TEST_F(QaSnapshots, TheRequestIsReadAgainAtEveryMoment)
{
	StartAndEnter();
	EXPECT_FALSE(std::filesystem::exists(QaFolder()));
	Request(RunId);
	Tap(EKeys::Escape);
	EXPECT_TRUE(std::filesystem::is_regular_file(Snapshot("exit")));

	std::filesystem::remove(Game.Folder() / "HarbourQA.request");
	// The old copy is deleted so that one found later could only be new.
	std::filesystem::remove(Snapshot("exit"));
	Pawn->EnterRelief(false);
	Tap(EKeys::Escape);
	EXPECT_FALSE(std::filesystem::exists(Snapshot("enter")));
	EXPECT_FALSE(std::filesystem::exists(Snapshot("exit")));
}

TEST_F(QaSnapshots, ASnapshotThatCannotBeWrittenLeavesNothingAndChangesNothing)
{
	Request(RunId);
	std::filesystem::create_directories(QaFolder());
	// A plain file under the run's name makes it impossible to create the folder, so every write
	// for this run has to fail.
	std::ofstream(QaFolder() / RunId) << "a file where the run's folder goes";
	StartAndEnter();
	EXPECT_FALSE(FScreenshotRequest::IsScreenshotRequested());
	EXPECT_TRUE(std::filesystem::is_regular_file(QaFolder() / RunId));
	// The one entry is the blocking file itself, so no partial or temporary file was left next to
	// it.
	EXPECT_EQ(std::distance(std::filesystem::directory_iterator(QaFolder()), std::filesystem::directory_iterator()), 1);
	// Relief mode itself went on as without a request.
	EXPECT_NE(ToUtf8(FHarbourPawnInspector::NoticeText(*Pawn)), Label("RELIEF_SAVE_ERROR"));
	EXPECT_TRUE(Read(Game.Folder() / "HarbourRelief.sav").Active);
}

namespace
{
struct RequestCase
{
	const char* Name;
	std::string Bytes;
};

// Several rows keep the length at 32 bytes so that length alone cannot reject them: the mark
// replaces three digits, the space replaces one and G stands where a digit belongs. The others are
// too long, one digit short or empty.
const RequestCase BadRequests[] = {
	{"LineFeedAfter", RunId + "\n"},
	{"Hyphens", "01234567-89AB-CDEF-0123-456789ABCDEF"},
	{"Braces", "{" + RunId + "}"},
	{"NotHexadecimal", "0123456789ABCDEG0123456789ABCDEF"},
	{"ThirtyOneDigits", RunId.substr(1)},
	{"ByteOrderMark", "\xEF\xBB\xBF" + RunId.substr(3)},
	{"SpacePadded", " " + RunId.substr(1)},
	{"Empty", ""},
};

class QaBadRequest : public QaSnapshots, public testing::WithParamInterface<RequestCase>
{
};
}

TEST_P(QaBadRequest, WritesNoSnapshotAndTakesNoScreenshot)
{
	Request(GetParam().Bytes);
	StartAndEnter();
	EXPECT_FALSE(FScreenshotRequest::IsScreenshotRequested());
	// Leaving is part of the test because the request is read again at that moment.
	Tap(EKeys::Escape);
	EXPECT_FALSE(std::filesystem::exists(QaFolder()));
}

INSTANTIATE_TEST_SUITE_P(Files, QaBadRequest, testing::ValuesIn(BadRequests), CaseName());

TEST_F(QaSnapshots, NoRequestFileWritesNothing)
{
	StartAndEnter();
	Tap(EKeys::Escape);
	EXPECT_FALSE(std::filesystem::exists(QaFolder()));
	EXPECT_FALSE(FScreenshotRequest::IsScreenshotRequested());
}
