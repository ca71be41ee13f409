// The relief route editor on the real level, in process: opened from the menu under the profile
// lock, composing a route with the stop keys, importing and exporting the route file, applying the
// route to the profile, and every refusal with its notice.
#include "FlightSession.h"

#include "HarbourReliefLock.h"
#include "HarbourReliefSave.h"

#include <sys/stat.h>

#include <fstream>

using namespace HarbourFlightTests;
using Tervalon::Harbour::Relief;

namespace
{
// The menu item that opens the editor, counted from the top.
constexpr int RouteEditorItem = 5;

// The temporary stream closes at the end of its statement, so the bytes are in the file before the
// game's next frame. Binary mode keeps the byte counts of the size cases exact.
void WriteBytes(const std::filesystem::path& File, const std::string& Bytes)
{
	std::filesystem::create_directories(File.parent_path());
	std::ofstream(File, std::ios::binary) << Bytes;
}

// Each test begins with the game booted and the editor open and empty. What the player sees is
// read from the overlay lines and the notice, what is kept from the files on disk.
class RouteEditor : public FlightSession
{
protected:
	void SetUp() override
	{
		Boot();
		Game.Step();
		OpenEditor();
	}

	void OpenEditor()
	{
		// Home comes first so that the five Down presses count from the top wherever the cursor
		// stood, which matters when a test opens the editor a second time.
		Tap(EKeys::Home);
		for (int Item = 0; Item < RouteEditorItem; ++Item)
		{
			Tap(EKeys::Down);
		}
		Tap(EKeys::Enter);
		ASSERT_TRUE(EditorOpen());
	}

	// All the keys down in the same frame, then let go.
	void Press(const std::vector<FKey>& Keys)
	{
		for (const FKey& Key : Keys)
		{
			Game.Press(Key);
		}
		Game.Step();
		for (const FKey& Key : Keys)
		{
			Game.Release(Key);
		}
	}

	// Stops are numbered from 0 here, as in the files: stop 0 is key One and shows as 1. Values
	// must lie in 0 to 2, the range of the key table. Each stop takes a frame of its own.
	void Enter(const std::vector<int>& Stops)
	{
		const FKey StopKeys[3] = {EKeys::One, EKeys::Two, EKeys::Three};
		for (const int Stop : Stops)
		{
			Tap(StopKeys[Stop]);
		}
	}

	bool EditorOpen() const
	{
		// The editor counts as open when its title heads the overlay, so this checks what is drawn
		// and not the pawn's flag.
		const TArray<FString> Lines = Pawn->ReliefMenu();
		return Lines.Num() > 0 && ToUtf8(Lines[0]) == Label("RELIEF_ROUTE");
	}

	// The edited route as the overlay shows it: stop numbers from 1, or the hint when empty.
	std::string Shown() const
	{
		const TArray<FString> Lines = Pawn->ReliefMenu();
		// The route is the fifth overlay line. A shorter overlay gives an empty string, which
		// differs from both a route and the hint.
		return Lines.Num() > 4 ? ToUtf8(Lines[4]) : std::string();
	}

	std::string Notice() const { return ToUtf8(FHarbourPawnInspector::NoticeText(*Pawn)); }
	bool LockHeld() const { return FHarbourPawnInspector::ProfileLock(*Pawn).Held(); }
	std::filesystem::path RouteFile() const { return Game.Folder() / "HarbourRoutes" / "route.json"; }
	std::filesystem::path SaveFile() const { return Game.Folder() / "HarbourRelief.sav"; }

	// Loads the save file afresh, so a route held only in the pawn's memory would not pass. The
	// check is an EXPECT because a fatal assertion cannot stand in a function that returns a
	// value.
	std::vector<int> StoredRoute() const
	{
		Relief Profile;
		EXPECT_EQ(Tervalon::Harbour::LoadRelief(SaveFile(), Profile), Tervalon::Harbour::ReliefSaveLoaded);
		return Profile.Route;
	}

	// Only the route file itself: no temporary file left beside it.
	int FilesInRouteFolder() const
	{
		int Count = 0;
		// The iterator throws when the folder is absent, so call this only after something has
		// created it.
		for ([[maybe_unused]] const auto& Entry : std::filesystem::directory_iterator(RouteFile().parent_path()))
		{
			++Count;
		}
		return Count;
	}
};

struct StopsCase
{
	const char* Name;
	// Each inner list holds the keys pressed together in one frame.
	std::vector<std::vector<FKey>> Frames;
	std::string Shown;
};

// Two stops take turns because a repeated stop is ignored. Alternating(12, Three) gives thirteen
// frames: One and Two six times over, then Three, which the full route must turn away.
std::vector<std::vector<FKey>> Alternating(int Stops, const FKey& Last)
{
	std::vector<std::vector<FKey>> Frames;
	for (int Stop = 0; Stop < Stops; ++Stop)
	{
		Frames.push_back({Stop % 2 == 0 ? EKeys::One : EKeys::Two});
	}
	Frames.push_back({Last});
	return Frames;
}

// The overlay puts a space before each stop, hence the leading space in the expected text. In
// BackSpaceRemovesTheLast, 2 and 3 are entered, 3 is removed and 1 added, which leaves " 2 1".
const StopsCase StopsCases[] = {
	{"RepeatsIgnored", {{EKeys::One}, {EKeys::One}, {EKeys::Two}, {EKeys::Two}, {EKeys::Three}}, " 1 2 3"},
	{"ThreeKeysInOneFrame", {{EKeys::One, EKeys::Two, EKeys::Three}}, " 1 2 3"},
	{"TwelveStopsAtMost", Alternating(12, EKeys::Three), " 1 2 1 2 1 2 1 2 1 2 1 2"},
	{"BackSpaceRemovesTheLast", {{EKeys::Two}, {EKeys::Three}, {EKeys::BackSpace}, {EKeys::One}}, " 2 1"},
	{"BackSpaceOnEmptyKeepsItEmpty", {{EKeys::Two}, {EKeys::BackSpace}, {EKeys::BackSpace}, {EKeys::Three}}, " 3"},
};

class RouteEditorStops : public RouteEditor, public testing::WithParamInterface<StopsCase>
{
};
}

TEST_F(RouteEditor, OpensEmptyUnderTheLock)
{
	EXPECT_EQ(Shown(), Label("RELIEF_ROUTE_HINT"));
	EXPECT_TRUE(LockHeld());
}

TEST_P(RouteEditorStops, StepsTheEditedRoute)
{
	for (const std::vector<FKey>& Frame : GetParam().Frames)
	{
		Press(Frame);
	}
	EXPECT_EQ(Shown(), GetParam().Shown);
	EXPECT_TRUE(EditorOpen());
}

INSTANTIATE_TEST_SUITE_P(Keys, RouteEditorStops, testing::ValuesIn(StopsCases), CaseName());

TEST_F(RouteEditor, ExportWritesTheRouteFileAndNamesItAndASecondExportReplacesIt)
{
	Enter({0, 2});
	Tap(EKeys::S);
	// The file counts stops from 0, while the overlay would show this route as " 1 3".
	EXPECT_EQ(ReadBytes(RouteFile()), "[0,2]\n");
	EXPECT_EQ(Notice(), RouteFile().string());
	EXPECT_TRUE(EditorOpen());

	// Takes stop 2 off again, so the second export differs from the first and a file left
	// unreplaced would show.
	Tap(EKeys::BackSpace);
	Enter({1});
	Tap(EKeys::S);
	EXPECT_EQ(ReadBytes(RouteFile()), "[0,1]\n");
	EXPECT_EQ(FilesInRouteFolder(), 1);
	// Exporting leaves the profile alone: no save file has appeared.
	EXPECT_FALSE(std::filesystem::exists(SaveFile()));
}

TEST_F(RouteEditor, ARouteAgainstTheRuleIsNeitherAppliedNorExportedUntilMended)
{
	// Neighbours differ, so the keys accept all three stops, but the route ends where it begins,
	// and that is refused only on applying or exporting.
	Enter({0, 1, 0});
	Tap(EKeys::Enter);
	EXPECT_EQ(Notice(), Label("RELIEF_ROUTE_ERROR"));
	EXPECT_TRUE(EditorOpen());
	EXPECT_FALSE(std::filesystem::exists(SaveFile()));
	// Both refusals give the same notice, so it is cleared here; otherwise the check after S would
	// pass on the text left by Enter.
	FHarbourPawnInspector::NoticeText(*Pawn).Empty();
	Tap(EKeys::S);
	EXPECT_EQ(Notice(), Label("RELIEF_ROUTE_ERROR"));
	EXPECT_FALSE(std::filesystem::exists(RouteFile()));

	// Without the last stop the route is 0, 1, which keeps the rule.
	Tap(EKeys::BackSpace);
	Tap(EKeys::Enter);
	EXPECT_FALSE(EditorOpen());
	EXPECT_FALSE(LockHeld());
	// The extra parentheses keep the macro from splitting the braced list at its comma.
	EXPECT_EQ(StoredRoute(), (std::vector<int>{0, 1}));
}

TEST_F(RouteEditor, ASingleStopCannotBeApplied)
{
	Enter({2});
	// The gamepad's bottom button applies as Enter does.
	Tap(EKeys::Gamepad_FaceButton_Bottom);
	EXPECT_EQ(Notice(), Label("RELIEF_ROUTE_ERROR"));
	EXPECT_TRUE(EditorOpen());
}

TEST_F(RouteEditor, AppliedRouteKeepsTheRestOfTheProfileAndIsWhatTheEditorCanExportAgain)
{
	Enter({2, 0, 1});
	Tap(EKeys::Gamepad_FaceButton_Bottom);
	ASSERT_FALSE(EditorOpen());
	EXPECT_EQ(StoredRoute(), (std::vector<int>{2, 0, 1}));
	Relief Profile;
	ASSERT_EQ(Tervalon::Harbour::LoadRelief(SaveFile(), Profile), Tervalon::Harbour::ReliefSaveLoaded);
	// There was no save file before, so applying created the profile; it must not have begun a
	// shift or banked anything.
	EXPECT_FALSE(Profile.Active);
	EXPECT_EQ(Profile.Banked, 0);

	// The menu opens it again empty: the applied route lives in the profile, not in the editor.
	OpenEditor();
	EXPECT_EQ(Shown(), Label("RELIEF_ROUTE_HINT"));
}

TEST_F(RouteEditor, EscapeDropsTheEditedRouteAndFreesTheProfileForAnotherWindow)
{
	Enter({0, 1});
	Tap(EKeys::Gamepad_FaceButton_Right);
	EXPECT_FALSE(EditorOpen());
	EXPECT_FALSE(LockHeld());
	EXPECT_FALSE(std::filesystem::exists(SaveFile()));
	// A second writer plays the other window. It can take the lock only once the pawn has let go
	// of it.
	Tervalon::Harbour::ReliefWriter Other;
	EXPECT_TRUE(Other.Acquire(SaveFile().string() + ".lock"));
	// Given back before the editor opens again, since that needs the same lock.
	Other.Release();

	OpenEditor();
	EXPECT_EQ(Shown(), Label("RELIEF_ROUTE_HINT"));
}

TEST_F(RouteEditor, ApplyThatCannotSaveKeepsTheEditorOpenUntilEscape)
{
	// A folder where the save file goes: the profile cannot be replaced.
	std::filesystem::create_directory(SaveFile());
	Enter({0, 2});
	Tap(EKeys::Enter);
	EXPECT_EQ(Notice(), Label("RELIEF_SAVE_ERROR"));
	EXPECT_TRUE(EditorOpen());
	// After a failed save the lock and the edited route both stay.
	EXPECT_TRUE(LockHeld());
	EXPECT_EQ(Shown(), " 1 3");
	EXPECT_TRUE(std::filesystem::is_directory(SaveFile()));

	Tap(EKeys::Escape);
	EXPECT_FALSE(EditorOpen());
	EXPECT_FALSE(LockHeld());
}

TEST_F(RouteEditor, ExportThatCannotWriteSaysSoAndStaysOpen)
{
	// Makes a folder at the path of the route file itself, so the export has nowhere to put its
	// file.
	std::filesystem::create_directories(RouteFile());
	Enter({1, 2});
	Tap(EKeys::S);
	EXPECT_EQ(Notice(), Label("RELIEF_SAVE_ERROR"));
	EXPECT_TRUE(EditorOpen());
	EXPECT_TRUE(std::filesystem::is_directory(RouteFile()));
	// The one entry is that folder; a temporary file left by the failed export would make it two.
	EXPECT_EQ(FilesInRouteFolder(), 1);
}

namespace
{
// What the import finds at the route path.
enum class RouteFileKind
{
	Bytes,
	Missing,
	Fifo,
	Link,
};

struct ImportCase
{
	const char* Name;
	RouteFileKind Kind;
	std::string Bytes;
	std::string Shown; // empty: refused, the edited route kept
};

// The size limit is 512 bytes: "[2,0]" is 5, so 507 spaces reach it exactly and 508 go one over.
// ThirteenStops starts at 0, ends at 2 and has no equal neighbours, so its length alone is wrong.
const ImportCase ImportCases[] = {
	{"Valid", RouteFileKind::Bytes, "[2,0]\n", " 3 1"},
	{"ValidWithSpaces", RouteFileKind::Bytes, " [ 1 , 2 , 0 ] \n", " 2 3 1"},
	{"TwelveStops", RouteFileKind::Bytes, "[0,1,0,1,0,1,0,1,0,1,0,2]\n", " 1 2 1 2 1 2 1 2 1 2 1 3"},
	{"Empty", RouteFileKind::Bytes, "", ""},
	{"AtLimit", RouteFileKind::Bytes, "[2,0]" + std::string(507, ' '), " 3 1"},
	{"OverLimit", RouteFileKind::Bytes, "[2,0]" + std::string(508, ' '), ""},
	{"FirstEqualsLast", RouteFileKind::Bytes, "[0,0]\n", ""},
	{"NeighboursEqual", RouteFileKind::Bytes, "[0,1,1,2]\n", ""},
	{"ThirteenStops", RouteFileKind::Bytes, "[0,1,0,1,0,1,0,1,0,1,0,1,2]\n", ""},
	{"UnknownStop", RouteFileKind::Bytes, "[0,3]\n", ""},
	{"NotARoute", RouteFileKind::Bytes, "{\"route\":[0,1]}\n", ""},
	{"Missing", RouteFileKind::Missing, "", ""},
	// A FIFO at the route path would block a plain read for good; it is refused at once.
	{"Fifo", RouteFileKind::Fifo, "", ""},
	{"LinkToAValidFile", RouteFileKind::Link, "[2,0]\n", " 3 1"},
};

class RouteEditorImport : public RouteEditor, public testing::WithParamInterface<ImportCase>
{
protected:
	void Place(const ImportCase& Case) const
	{
		// The folder is made for every kind, so Missing means an absent file in a folder that
		// exists.
		std::filesystem::create_directories(RouteFile().parent_path());
		switch (Case.Kind)
		{
		case RouteFileKind::Bytes:
			WriteBytes(RouteFile(), Case.Bytes);
			break;
		case RouteFileKind::Missing:
			break;
		case RouteFileKind::Fifo:
			ASSERT_EQ(mkfifo(RouteFile().c_str(), 0600), 0);
			break;
		case RouteFileKind::Link:
			// The target lies outside the route folder, so the import has to follow the link to
			// read it.
			WriteBytes(Game.Folder() / "elsewhere.json", Case.Bytes);
			std::filesystem::create_symlink(Game.Folder() / "elsewhere.json", RouteFile());
			break;
		}
	}
};
}

TEST_P(RouteEditorImport, ReplacesTheEditedRouteOnlyWithAValidRouteFile)
{
	const ImportCase& Case = GetParam();
	Place(Case);
	// No valid case shows " 2", so this stop tells a kept route from a replaced one, and a
	// replaced one from one that was added to.
	Enter({1});
	Tap(EKeys::L);
	if (Case.Shown.empty())
	{
		EXPECT_EQ(Shown(), " 2");
		EXPECT_EQ(Notice(), Label("RELIEF_ROUTE_ERROR"));
	}
	else
	{
		EXPECT_EQ(Shown(), Case.Shown);
		EXPECT_TRUE(Notice().empty()) << Notice();
	}
	EXPECT_TRUE(EditorOpen());
}

INSTANTIATE_TEST_SUITE_P(Files, RouteEditorImport, testing::ValuesIn(ImportCases), CaseName());

TEST_F(RouteEditor, ImportAndApplyInOneFrameOnlyImports)
{
	WriteBytes(RouteFile(), "[2,0]\n");
	// Were both keys obeyed, the imported route would be applied at once, closing the editor and
	// writing the save file. Enter counts only when pressed in a later frame.
	Press({EKeys::L, EKeys::Enter});
	EXPECT_EQ(Shown(), " 3 1");
	EXPECT_TRUE(EditorOpen());
	EXPECT_FALSE(std::filesystem::exists(SaveFile()));

	Tap(EKeys::Enter);
	EXPECT_FALSE(EditorOpen());
	EXPECT_EQ(StoredRoute(), (std::vector<int>{2, 0}));
}
