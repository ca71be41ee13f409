// Frame-time traces on the real level, in process, started with "-HarbourFrameTimes": the three
// files of a delivered rescue and their format, the columns that follow the window and the
// preset, and the traces that end early and never get their ".complete".
#include "ClipPawnState.h"
#include "FlightSession.h"

#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "HAL/PlatformTime.h"
#include "HarbourRelief.h"
#include "UnrealClient.h"

#include <regex>
#include <set>
#include <thread>

using namespace HarbourFlightTests;
namespace Clip = HarbourClipTests;
using Tervalon::Harbour::Relief;

namespace
{
// Binary mode keeps the bytes as written, which the exact comparisons of header and count rely on.
// A missing file reads as empty.
std::string ReadText(const std::filesystem::path& File)
{
	std::ifstream Stream(File, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>());
}

// A newline at the end of the text adds no empty last line, so the number of lines is the number
// of written rows.
std::vector<std::string> SplitLines(const std::string& Text)
{
	std::vector<std::string> Lines;
	std::istringstream Stream(Text);
	for (std::string Line; std::getline(Stream, Line);)
	{
		Lines.push_back(Line);
	}
	return Lines;
}

// One parsed line of the ".csv". Rest keeps the last four columns, focus, preset, width and
// height, as one unsplit string.
struct Row
{
	int Frame = 0;
	std::string Phase;
	double IntervalMs = 0.0;
	std::string Rest;
};

// A storm rescue with its passenger waiting; the frames are recorded by direct calls, as the
// frame loop makes them in relief mode.
class FrameTrace : public FlightSession
{
protected:
	// No frame is stepped here, so the rows come from the tests' own Record calls. An active
	// relief with its passenger waiting is the state in which a trace can start.
	void SetUp() override
	{
		Boot({"-HarbourFrameTimes"});
		ASSERT_TRUE(Clip::TraceFrameTimes(*Pawn));
		Relief& Current = Clip::CurrentRelief(*Pawn);
		Current.Active = true;
		Current.Rescue = Relief::PassengerWaiting;
	}

	// Some tests store a Movie pointer that is not a movie. It must be cleared before the
	// session's destructor shuts the engine down and the pawn with it.
	void TearDown() override
	{
		if (Pawn)
		{
			Clip::Movie(*Pawn) = nullptr;
		}
	}

	std::filesystem::path Folder() const { return Game.Folder() / "Saved" / "HarbourFrameTimes"; }

	// The trace bases in the folder, each with the extensions it has.
	std::map<std::string, std::set<std::string>> Traces() const
	{
		std::map<std::string, std::set<std::string>> Found;
		std::error_code Error;
		// With an error code the iterator does not throw on a folder that does not exist; the
		// result is then an empty map.
		for (const auto& Entry : std::filesystem::directory_iterator(Folder(), Error))
		{
			Found[Entry.path().stem().string()].insert(Entry.path().extension().string());
		}
		return Found;
	}

	// The path has no extension, so callers append the one they want to read. An empty path comes
	// back when no trace exists.
	std::filesystem::path OnlyBase() const
	{
		const auto Found = Traces();
		EXPECT_EQ(Found.size(), 1u);
		return Found.empty() ? std::filesystem::path() : Folder() / Found.begin()->first;
	}

	void Record(int Frames = 1)
	{
		for (int Frame = 0; Frame < Frames; ++Frame)
		{
			Pawn->RecordFrame();
		}
	}

	// The offset runs along X only, so the level distance to the stop is exactly its size.
	void CraftNearStop(int Stop, double Offset)
	{
		Relief& Current = Clip::CurrentRelief(*Pawn);
		Current.Craft.X = Clip::StopPositions(*Pawn)[Stop].X + Offset;
		Current.Craft.Y = Clip::StopPositions(*Pawn)[Stop].Y;
	}

	// The rows after the header, each checked against the row format.
	std::vector<Row> Rows(const std::filesystem::path& Base) const
	{
		const std::vector<std::string> Lines = SplitLines(ReadText(Base.string() + ".csv"));
		EXPECT_FALSE(Lines.empty());
		std::vector<Row> Out;
		// The whole line must match, with exactly nine decimals in the interval and 0 or 1 for the
		// focus.
		const std::regex Format("(\\d+),(pickup|storm|arrival),(\\d+\\.\\d{9}),([01],[a-z0-9]+,\\d+,\\d+)");
		for (std::size_t Index = 1; Index < Lines.size(); ++Index)
		{
			std::smatch Match;
			EXPECT_TRUE(std::regex_match(Lines[Index], Match, Format)) << Lines[Index];
			// A match has five parts, the whole line and four groups. A line that does not match
			// has none; it is reported above and left out of the rows.
			if (Match.size() == 5)
			{
				Out.push_back({std::stoi(Match[1]), Match[2], std::stod(Match[3]), Match[4]});
			}
		}
		return Out;
	}
};

TEST_F(FrameTrace, ADeliveredRescueLeavesTheMachineTheRowsAndTheirCount)
{
	const double Before = FPlatformTime::Seconds();
	// The first traced frame opens the files and writes the header but no row. The six calls in
	// this test therefore give five rows.
	Record();
	ASSERT_NE(Clip::FrameTraceWriter(*Pawn), nullptr);
	std::this_thread::sleep_for(std::chrono::milliseconds(5));
	Record(2);
	// Once the passenger is no longer waiting the phase turns from pickup to storm.
	Clip::CurrentRelief(*Pawn).Rescue = Relief::PassengerWaiting + 1;
	// 3001 units from stop 0 is still storm; 3000 counts as arrival, so the limit itself is
	// included.
	CraftNearStop(0, 3001.0);
	Record(2);
	CraftNearStop(0, 3000.0);
	Record();
	const double After = FPlatformTime::Seconds();
	Pawn->CloseFrameTrace(true);

	const std::filesystem::path Base = OnlyBase();
	EXPECT_TRUE(std::regex_match(Base.filename().string(), std::regex("[0-9A-F]{32}")));
	EXPECT_EQ(Traces().begin()->second, (std::set<std::string>{".hardware", ".csv", ".complete"}));
	const std::string Csv = ReadText(Base.string() + ".csv");
	// The header with its newline is 52 characters long.
	EXPECT_EQ(Csv.substr(0, 52), "frame,phase,interval_ms,focused,preset,width,height\n");
	const std::vector<Row> Found = Rows(Base);
	ASSERT_EQ(Found.size(), 5u);
	const char* Phases[] = {"pickup", "pickup", "storm", "storm", "arrival"};
	double Sum = 0.0;
	for (std::size_t Index = 0; Index < 5; ++Index)
	{
		EXPECT_EQ(Found[Index].Frame, static_cast<int>(Index) + 1);
		EXPECT_EQ(Found[Index].Phase, Phases[Index]);
		EXPECT_EQ(Found[Index].Rest, "1,default,1280,720");
		Sum += Found[Index].IntervalMs;
	}
	EXPECT_GE(Found[0].IntervalMs, 5.0) << "the first interval counts from the header's frame";
	// The intervals lie end to end between the two clock readings, so their sum cannot exceed the
	// time that passed.
	EXPECT_LE(Sum, (After - Before) * 1000.0);
	// The completion file holds the bare row count, with no newline after it.
	EXPECT_EQ(ReadText(Base.string() + ".complete"), "5");
}

TEST_F(FrameTrace, TheMachineDescriptionNamesTheRunningProgram)
{
	Record();
	const std::vector<std::string> Lines = SplitLines(ReadText(OnlyBase().string() + ".hardware"));
	ASSERT_EQ(Lines.size(), 4u);
	EXPECT_EQ(Lines[0].rfind("cpu=", 0), 0u);
	// The session always starts with -NullRHI, so this is the adapter name on whatever machine
	// runs the test.
	EXPECT_EQ(Lines[1], "gpu=NullRHI");
	EXPECT_TRUE(std::regex_match(Lines[2], std::regex("ram_bytes=[1-9][0-9]*")));
	EXPECT_EQ(Lines[3], "binary=" + std::filesystem::read_symlink("/proc/self/exe").string());
}

TEST_F(FrameTrace, RowsFollowThePresetFocusAndViewport)
{
	// Preset, focus and size are changed before the first record, so both rows carry them. The
	// first of the three calls writes only the header.
	FHarbourPawnInspector::Preferences(*Pawn).Portable40 = true;
	GEngine->GameViewport->SetFocus(false);
	GEngine->GameViewport->Viewport->SetSizeXY(FIntPoint(1600, 900));
	Record(3);
	Pawn->CloseFrameTrace(false);
	const std::vector<Row> Found = Rows(OnlyBase());
	ASSERT_EQ(Found.size(), 2u);
	for (const Row& Each : Found)
	{
		EXPECT_EQ(Each.Rest, "0,portable40,1600,900");
	}
}

// End is a plain function pointer, which works because the lambdas in the table capture nothing.
struct EndCase
{
	const char* Name;
	void (*End)(AHarbourPawn& Pawn);
	friend void PrintTo(const EndCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class EarlyEnd : public FrameTrace, public testing::WithParamInterface<EndCase>
{
};

// Ended early while the passenger waits: the trace stays without ".complete", even when a
// delivery follows, and the next traced frame starts another one.
TEST_P(EarlyEnd, LeavesTheTraceIncomplete)
{
	Record(3);
	GetParam().End(*Pawn);
	// This call meets the state set by End and closes the trace without adding a row: three calls
	// before it gave the header and two rows. The delivery that follows finds no open trace to
	// complete.
	Record();
	Pawn->CloseFrameTrace(true);
	const auto Found = Traces();
	ASSERT_EQ(Found.size(), 1u);
	EXPECT_EQ(Found.begin()->second, (std::set<std::string>{".hardware", ".csv"}));
	EXPECT_EQ(Rows(Folder() / Found.begin()->first).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(FrameTrace, EarlyEnd,
	testing::Values(EndCase{"TowConfirmationOpens", [](AHarbourPawn& P) { Clip::TowConfirmationOpen(P) = true; }},
		EndCase{"ClipStarts", [](AHarbourPawn& P) { Clip::Movie(P) = reinterpret_cast<HarbourMovie*>(&P); }},
		EndCase{"ReliefEnds", [](AHarbourPawn& P) { Clip::CurrentRelief(P).Active = false; }},
		EndCase{"RescueEnds", [](AHarbourPawn& P) { Clip::CurrentRelief(P).Rescue = Relief::NoRescue; }}),
	CaseName());

TEST_F(FrameTrace, EndOfPlayLeavesTheTraceIncomplete)
{
	Record(3);
	Game.Engine().Shutdown();
	// The shutdown ends the pawn's life, so the pointer is dropped to keep TearDown from writing
	// through it.
	Pawn = nullptr;
	const auto Found = Traces();
	ASSERT_EQ(Found.size(), 1u);
	EXPECT_EQ(Found.begin()->second, (std::set<std::string>{".hardware", ".csv"}));
	EXPECT_EQ(Rows(Folder() / Found.begin()->first).size(), 2u) << "every row reaches the file when it closes";
}

TEST_F(FrameTrace, AnEarlyEndWhileThePassengerWaitsIsFollowedByANewTrace)
{
	Record(2);
	Clip::TowConfirmationOpen(*Pawn) = true;
	// This record closes the first trace. The next one opens a second trace, the only one still
	// open when the delivery comes.
	Record();
	Clip::TowConfirmationOpen(*Pawn) = false;
	Record(2);
	Pawn->CloseFrameTrace(true);
	const auto Found = Traces();
	ASSERT_EQ(Found.size(), 2u);
	int Complete = 0;
	for (const auto& [Base, Extensions] : Found)
	{
		Complete += Extensions.count(".complete") ? 1 : 0;
	}
	EXPECT_EQ(Complete, 1);
}

TEST_F(FrameTrace, NoNewTraceStartsOnceThePassengerIsAboard)
{
	Record(2);
	// The fake clip ends the trace while the passenger is aboard. Clearing it again is not enough
	// to start another, because a trace starts only with the passenger waiting.
	Clip::CurrentRelief(*Pawn).Rescue = Relief::PassengerWaiting + 1;
	Clip::Movie(*Pawn) = reinterpret_cast<HarbourMovie*>(Pawn);
	Record();
	Clip::Movie(*Pawn) = nullptr;
	Record(3);
	EXPECT_EQ(Clip::FrameTraceWriter(*Pawn), nullptr);
	EXPECT_EQ(Traces().size(), 1u);
}

// A writer whose close claims success but leaves the error behind.
class FErrorAfterClose : public FArchive
{
public:
	void Serialize(void*, int64) override {}
	bool Close() override
	{
		// The error is set during the close itself, so only a check made after Close, and not of
		// its return value alone, can notice it.
		SetError();
		return true;
	}
};

TEST_F(FrameTrace, AWriteErrorShowsAtTheCloseAndWithholdsTheCompletion)
{
	Record(2);
	Clip::FrameTraceWriter(*Pawn)->SetError();
	Record();
	Pawn->CloseFrameTrace(true);
	EXPECT_EQ(Clip::FrameTraceWriter(*Pawn), nullptr);
	Clip::CurrentRelief(*Pawn).Rescue = Relief::PassengerWaiting;
	Record();
	// Assigning the new writer destroys the real one and its open file, while the trace's base
	// name stays the same.
	Clip::FrameTraceWriter(*Pawn) = std::make_unique<FErrorAfterClose>();
	Record();
	Pawn->CloseFrameTrace(true);
	const auto Found = Traces();
	ASSERT_EQ(Found.size(), 2u);
	for (const auto& [Base, Extensions] : Found)
	{
		EXPECT_EQ(Extensions, (std::set<std::string>{".hardware", ".csv"})) << Base;
	}
}

TEST_F(FrameTrace, AMachineDescriptionThatCannotBeWrittenIsTriedAgainNextFrame)
{
	std::filesystem::create_directories(Folder().parent_path());
	// A regular file under the folder's name keeps the folder from being created. Its parent has
	// to exist first for the file to be written.
	std::ofstream(Folder()) << "in the way";
	Record();
	EXPECT_EQ(Clip::FrameTraceWriter(*Pawn), nullptr);
	std::filesystem::remove(Folder());
	Record(2);
	Pawn->CloseFrameTrace(true);
	// The first call after the removal starts the trace and the second adds its single row.
	EXPECT_EQ(ReadText(OnlyBase().string() + ".complete"), "1");
}
}
