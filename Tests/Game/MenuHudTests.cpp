// The menu pages and the HUD's route texts as the player meets them.
#include "HarbourSession.h"

#include "HarbourCheckpoint.h"
#include "HarbourReliefLock.h"
#include "HarbourReliefSave.h"
#include "Misc/ConfigCacheIni.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
using Inspector = FHarbourPawnInspector;

// Drives the menu with key presses and checks the pawn's state, its item list and the drawn texts.
// Boot starts the session, draws one frame and confirms that the pawn is ready, so anything that
// must be found at start, such as a save file, is written before it. MenuItems, StatusText and
// DestinationText are asked directly and reflect a changed field at once, whereas drawn text
// changes only with a further Step or Tap. Derived suites add tables for the title, the rescue
// texts and the direction hints.
class Menu : public testing::Test
{
protected:
	// Takes its arguments by value so that it can append the fixed ones. English is set because
	// the tests compare literal texts.
	void Boot(std::vector<std::string> Extra = {})
	{
		Extra.push_back("-Culture=en");
		Extra.push_back("-HarbourCheck=" + Game.CheckLog().string());
		ASSERT_TRUE(Game.Start(Extra)) << Game.Engine().GetError();
		Game.Step();
		ASSERT_NE(Game.Pawn(), nullptr);
		ASSERT_TRUE(Inspector::Ready(*Game.Pawn()));
	}

	// Valid only after Boot, which has checked that the pointer is not null.
	AHarbourPawn& Pawn() { return *Game.Pawn(); }

	std::vector<std::string> Items()
	{
		std::vector<std::string> Texts;
		for (const FString& Item : Pawn().MenuItems())
		{
			// Converted to UTF-8 standard strings so that GoogleTest can compare whole lists and
			// print the items that differ.
			Texts.push_back(TCHAR_TO_UTF8(*Item));
		}
		return Texts;
	}

	HarbourSession Game;
};
}

TEST_F(Menu, MainMenuListsItsNineItems)
{
	Boot();
	const std::vector<std::string> Expected = {"Start", "Free flight", "Settings", "Storm rescue", "Rescue demo",
		"Custom relief route", "Manual flight practice", "<  London / Thames  >     Postcards 0/3", "Quit to Desktop"};
	EXPECT_EQ(Items(), Expected);
	// Stage 3 is the finished route, so the first item offers a restart. The list is built on
	// request, and no Step is needed before reading it.
	Inspector::RouteFlight(Pawn()).Stage = 3;
	Inspector::FreeFlight(Pawn()) = true;
	EXPECT_EQ(Items()[0], "Restart");
	EXPECT_EQ(Items()[1], "Return to harbour route");
}

TEST_F(Menu, FestivalMenuHasFourItemsAndWrapsAtThem)
{
	Boot({"-HarbourFestival"});
	const std::vector<std::string> Expected = {"Rescue demo", "Manual flight practice", "Settings", "Quit to Desktop"};
	EXPECT_EQ(Items(), Expected);
	EXPECT_EQ(Inspector::MenuIndex(Pawn()), 0);
	// Up from item 0 wraps to item 3, the last of four.
	Game.Tap(EKeys::Up);
	EXPECT_EQ(Inspector::MenuIndex(Pawn()), 3);
	// Three steps down from item 3 go to 0, 1 and 2, which is Settings.
	Game.Tap(EKeys::Down);
	Game.Tap(EKeys::Down);
	Game.Tap(EKeys::Down);
	Game.Tap(EKeys::Enter);
	EXPECT_TRUE(Game.Shows(TEXT(">  HUD Scale: 100%"))) << "festival item 2 opens the settings";
	Game.Tap(EKeys::Escape);
	// Leaving the settings returns to the item that opened them, not to the top.
	EXPECT_EQ(Inspector::MenuIndex(Pawn()), 2);
	// A route in progress is set up here, so that a resume or restart by the keys below would have
	// something to act on.
	Inspector::RouteFlight(Pawn()).Stage = 2;
	Game.Tap(EKeys::Escape);
	EXPECT_EQ(Inspector::RouteFlight(Pawn()).Stage, 2) << "back never resumes in the festival preset";
	Game.Tap(EKeys::R);
	EXPECT_EQ(Inspector::RouteFlight(Pawn()).Stage, 2) << "R never restarts the route in the festival preset";
	EXPECT_FALSE(std::filesystem::exists(Game.Folder() / "HarbourCircuit.sav"));
	Inspector::Relief(Pawn()).Active = true;
	EXPECT_EQ(Items()[0], "Resume / Rescue demo");
}

TEST_F(Menu, SettingsPageListsItsTenItemsWithTheirValues)
{
	Boot();
	// Two steps down from Start reach item 2, Settings.
	Game.Tap(EKeys::Down);
	Game.Tap(EKeys::Down);
	Game.Tap(EKeys::Enter);
	const std::vector<std::string> Defaults = {"HUD Scale: 100%", "Crew & Radio Subtitles  [x]",
		"Minimalist Cockpit HUD  [ ]", "Sound  [x]", "Camera  1 / 3", "Interface Language  en",
		"Colour Vision Accessibility  Standard", "Screen margins  0%", "Flight Physics Preset  Auto hover",
		"Portable preset (40 Hz)  [ ]"};
	EXPECT_EQ(Items(), Defaults);

	// Prefs is a reference to the pawn's own preferences, so the second list shows the new values
	// without a Step.
	Tervalon::Harbour::Preferences& Prefs = Inspector::Preferences(Pawn());
	Prefs.Subtitles = false;
	Prefs.MinimalHud = true;
	// The stored camera counts from 0 and the label from 1, so 2 reads as 3 / 3.
	Prefs.Camera = 2;
	// Value 0 is labelled Standard and 3 Tritanopia.
	Prefs.ColourVision = 3;
	Prefs.SafeMargin = 7;
	Prefs.AutoHover = false;
	Prefs.Portable40 = true;
	const std::vector<std::string> Changed = {"HUD Scale: 100%", "Crew & Radio Subtitles  [ ]",
		"Minimalist Cockpit HUD  [x]", "Sound  [x]", "Camera  3 / 3", "Interface Language  en",
		"Colour Vision Accessibility  Tritanopia", "Screen margins  7%", "Flight Physics Preset  Manual flight",
		"Portable preset (40 Hz)  [x]"};
	EXPECT_EQ(Items(), Changed);
}

TEST_F(Menu, ActiveReliefOffersItsResumeAndKeepsTheRouteEditorClosed)
{
	const std::filesystem::path SaveFile = Game.Folder() / "HarbourRelief.sav";
	// Saved before Boot, because the shift has to be found when the session starts.
	ASSERT_TRUE(Tervalon::Harbour::SaveRelief(SaveFile, SaveFile.string() + ".setup.tmp", ActiveShift()));
	Boot();
	EXPECT_EQ(Items()[3], "Resume / Harbour relief shift");

	// Five steps down from item 0 select item 5, Custom relief route.
	for (int Item = 0; Item < 5; ++Item)
	{
		Game.Tap(EKeys::Down);
	}
	Game.Tap(EKeys::Enter);
	EXPECT_FALSE(Inspector::RouteEditorOpen(Pawn()));
	EXPECT_TRUE(Game.Shows(TEXT("Finish the current shift first.")));
	// A refused editor must not leave the profile lock behind. The second writer below proves it
	// by taking the lock file itself.
	EXPECT_FALSE(Inspector::ProfileLock(Pawn()).Held());
	Tervalon::Harbour::ReliefWriter OtherWindow;
	EXPECT_TRUE(OtherWindow.Acquire(Game.Folder() / "HarbourRelief.sav.lock"));
}

struct TitleCase
{
	const char* Name;
	int Rescue;
	int Phase;
	const TCHAR* Status;
	const TCHAR* Next;
	friend void PrintTo(const TitleCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class MenuTitle : public Menu, public testing::WithParamInterface<TitleCase>
{
};

// Under the title picture of a fresh route: the rescue's state in the accent colour, then what
// comes next in white, and the first item below them.
TEST_P(MenuTitle, NamesTheRescueUnderThePictureAndTheVersionInTheFooter)
{
	Boot();
	Inspector::Relief(Pawn()).Rescue = GetParam().Rescue;
	// The Waiting and Done cases share the same Rescue value, so Phase has to tell them apart.
	Inspector::Relief(Pawn()).Phase = GetParam().Phase;
	Game.Step();
	const FCanvasDrawItem* Status = Game.FindText(GetParam().Status);
	ASSERT_NE(Status, nullptr);
	EXPECT_FLOAT_EQ(Status->X, 32.0f);
	// The status stands at 220, the next step 28 lower at 248, and the first item at 278.
	EXPECT_FLOAT_EQ(Status->Y, 220.0f);
	EXPECT_EQ(Status->Color, FLinearColor(0.22f, 0.74f, 1.0f, 1.0f));
	const FCanvasDrawItem* Next = Game.FindText(GetParam().Next);
	ASSERT_NE(Next, nullptr);
	EXPECT_FLOAT_EQ(Next->Y, 248.0f);
	EXPECT_EQ(Next->Color, FLinearColor::White);

	FString Version;
	// Read from the project's configuration, so the test keeps working when the version changes.
	GConfig->GetString(TEXT("/Script/EngineSettings.GeneralProjectSettings"), TEXT("ProjectVersion"), Version, GGameIni);
	// An empty version would reduce the search below to its fixed beginning and the check would
	// prove nothing about the version.
	ASSERT_FALSE(Version.IsEmpty());
	const FCanvasDrawItem* Footer = Game.FindText(TEXT("↑ ↓    Enter      Tervalon ") + Version);
	ASSERT_NE(Footer, nullptr);
	// The first item is at 18 + 260 = 278; nine items of 28 end at 530, and the footer stands at
	// 534.
	EXPECT_FLOAT_EQ(Footer->Y, 18.0f + 260.0f + 28.0f * 9.0f + 4.0f) << "4 below the slot after the last item";
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuTitle,
	testing::Values(TitleCase{"Waiting", Tervalon::Harbour::Relief::NoRescue, Tervalon::Harbour::Relief::TimedShift,
						TEXT("Pick up the passenger at the moorings."), TEXT("Take the passenger to shelter at Waterfront.")},
		TitleCase{"Aboard", Tervalon::Harbour::Relief::PassengerAboard, Tervalon::Harbour::Relief::FestivalRescue,
			TEXT("Passenger aboard"), TEXT("Take the passenger to shelter at Waterfront.")},
		TitleCase{"Done", Tervalon::Harbour::Relief::NoRescue, Tervalon::Harbour::Relief::RescueDone,
			TEXT("The passenger is ashore at Waterfront."), TEXT("Rescue demo")}),
	[](const testing::TestParamInfo<TitleCase>& Info) { return std::string(Info.param.Name); });

TEST_F(Menu, SelectedItemTakesTheColourVisionAccent)
{
	Boot();
	// Indexed by the colour vision value. Entries 1 and 2 differ by only a few hundredths, so the
	// colours are compared exactly.
	const FLinearColor Accents[4] = {FLinearColor(0.22f, 0.74f, 1.0f, 1.0f), FLinearColor(0.54f, 0.94f, 1.0f, 1.0f),
		FLinearColor(0.52f, 0.95f, 1.0f, 1.0f), FLinearColor(0.72f, 0.96f, 0.98f, 1.0f)};
	for (int Mode = 0; Mode < 4; ++Mode)
	{
		Inspector::Preferences(Pawn()).ColourVision = Mode;
		Game.Step();
		const FCanvasDrawItem* Selected = Game.FindText(TEXT(">  Start"));
		ASSERT_NE(Selected, nullptr);
		EXPECT_EQ(Selected->Color, Accents[Mode]) << "colour vision " << Mode;
		// Four leading spaces stand where the selected item has its marker, and so this text
		// matches only while the item is not selected.
		const FCanvasDrawItem* Other = Game.FindText(TEXT("    Free flight"));
		ASSERT_NE(Other, nullptr);
		EXPECT_EQ(Other->Color, FLinearColor::White);
	}
}

TEST_F(Menu, CityItemChoosesTheCityBothWaysAndCountsPostcards)
{
	Boot();
	Game.Tap(EKeys::Left);
	EXPECT_EQ(Inspector::SelectedCity(Pawn()), 0) << "left and right only act on the city item";
	// Up from item 0 wraps to 8, and once more gives 7, the city item.
	Game.Tap(EKeys::Up);
	Game.Tap(EKeys::Up);
	ASSERT_EQ(Inspector::MenuIndex(Pawn()), 7);
	// Left from city 0 wraps to 2; the two steps right then go through 0 to 1.
	Game.Tap(EKeys::Left);
	EXPECT_EQ(Inspector::SelectedCity(Pawn()), 2);
	EXPECT_TRUE(Game.Shows(TEXT(">  <  Tallinn / Old Town  >")));
	Game.Tap(EKeys::Right);
	Game.Tap(EKeys::Right);
	EXPECT_EQ(Inspector::SelectedCity(Pawn()), 1);
	// Slots 0 and 2 are filled and slot 1 stays empty, so a count of 2 shows that gaps do not end
	// the counting.
	Inspector::Postcards(Pawn())[0] = TEXT("a.png");
	Inspector::Postcards(Pawn())[2] = TEXT("c.png");
	EXPECT_NE(Items()[7].find("Postcards 2/3"), std::string::npos) << Items()[7];
}

TEST_F(Menu, DownAndEnterInOneFrameChooseTheItemBelow)
{
	Boot();
	Game.Tap(EKeys::Down);
	// Press leaves the frame to the Step below, so both keys arrive together. The selection has to
	// move from 1 to 2 before Enter acts, or Free flight would be chosen instead of Settings.
	Game.Press(EKeys::Down);
	Game.Press(EKeys::Enter);
	Game.Step();
	EXPECT_TRUE(Game.Shows(TEXT(">  HUD Scale: 100%")));
}

TEST_F(Menu, QuitEndsTheSessionThroughEndPlay)
{
	Boot();
	// Up from item 0 wraps to the last item, Quit to Desktop.
	Game.Tap(EKeys::Up);
	ASSERT_EQ(Inspector::MenuIndex(Pawn()), 8);
	Game.Press(EKeys::Enter);
	Game.Step();
	Game.Step();
	EXPECT_FALSE(Game.Engine().IsRunning());
}

TEST_F(Menu, ScreenshotFrameDrawsNoPanel)
{
	Boot();
	// Makes sure that there was text to hide; otherwise the zero below would pass for the wrong
	// reason.
	ASSERT_GT(Game.Engine().GetDrawnTexts().Num(), 0);
	// Tap includes the frame that takes the picture, so the texts are counted straight after it.
	Game.Tap(EKeys::P);
	EXPECT_EQ(Game.Engine().GetDrawnTexts().Num(), 0);
	Game.Step();
	EXPECT_GT(Game.Engine().GetDrawnTexts().Num(), 0);
}

TEST_F(Menu, RestoredRouteShowsItsStopHeaderAndResume)
{
	// The checkpoint with stage 2 must exist before Boot, which restores it.
	ASSERT_TRUE(Tervalon::Harbour::SaveCheckpoint(Game.Folder() / "HarbourCircuit.sav", Game.Folder() / "t.tmp", 2));
	Boot();
	EXPECT_EQ(Inspector::RouteFlight(Pawn()).Stage, 2);
	EXPECT_TRUE(Game.Shows(TEXT("Lighthouse   Navigation waypoint recorded.")));
	EXPECT_TRUE(Game.Shows(TEXT("Bring the lighthouse keeper to the moorings.")));
	EXPECT_TRUE(Game.Shows(TEXT(">  Resume")));
	EXPECT_FALSE(Game.Component<USceneComponent>(TEXT("LighthouseSupplies"))->IsVisible());
	// The pawn resumes at the stop it last reached, which has the index Stage - 1: stage 2 means
	// stop 1, the lighthouse.
	const FVector Stop = Inspector::StopPositions(Pawn())[1];
	const FVector Origin = Inspector::Origin(Pawn());
	EXPECT_NEAR(Pawn().GetActorLocation().X, Origin.X + Stop.X, 1.0);
	EXPECT_NEAR(Pawn().GetActorLocation().Y, Origin.Y + Stop.Y, 1.0);
	EXPECT_NEAR(Pawn().GetActorLocation().Z, Origin.Z, 1.0);
	// Equals with case sensitivity is used because the == operator of FString ignores case.
	EXPECT_TRUE(Pawn().StatusText().Equals(TEXT("[Enter] Resume     [R] Restart"), ESearchCase::CaseSensitive));
}

struct HintCase
{
	const char* Name;
	// The offset from the craft to the stop in world units of a centimetre: positive DX is ahead,
	// positive DY to the right.
	double DX;
	double DY;
	const char* Hint;
	friend void PrintTo(const HintCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class DestinationHint : public Menu, public testing::WithParamInterface<HintCase>
{
};

TEST_P(DestinationHint, NamesTheKeysTowardsTheNextStop)
{
	Boot();
	Tervalon::Harbour::Flight& Flight = Inspector::RouteFlight(Pawn());
	const FVector Stop = Inspector::StopPositions(Pawn())[0];
	// During stage 1 the destination is stop 0, shown as 1 / 3.
	Flight.Stage = 1;
	Flight.X = Stop.X - GetParam().DX;
	Flight.Y = Stop.Y - GetParam().DY;
	// For 600 and 700 the distance is about 922 units, or 9.2 m, which is printed as 9 m.
	const double Metres = std::hypot(GetParam().DX, GetParam().DY) / 100.0;
	// A key is named only when its axis is off by more than 500 units: 500 gives no hint, -501
	// gives S. The forward key brings its own trailing space, hence "S " when it stands alone.
	const FString Expected = FString::Printf(TEXT("1 / 3    Waterfront    %.0f m    %s"), Metres, *FString(GetParam().Hint));
	EXPECT_TRUE(Pawn().DestinationText().Equals(Expected, ESearchCase::CaseSensitive))
		<< TCHAR_TO_UTF8(*Pawn().DestinationText());
}

INSTANTIATE_TEST_SUITE_P(Hud, DestinationHint,
	testing::Values(HintCase{"AheadAndRight", 600.0, 700.0, "W D"}, HintCase{"BehindAndLeft", -501.0, -900.0, "S A"},
		HintCase{"Close", 500.0, -500.0, ""}, HintCase{"OnlyRight", 0.0, 2000.0, "D"},
		HintCase{"OnlyBehind", -3000.0, 10.0, "S "}),
	[](const testing::TestParamInfo<HintCase>& Info) { return std::string(Info.param.Name); });

TEST_F(Menu, StatusAndDestinationFollowTheRouteStage)
{
	Boot();
	EXPECT_TRUE(Pawn().StatusText().Equals(TEXT("[Enter] Start     [R] Restart"), ESearchCase::CaseSensitive));
	Inspector::RouteFlight(Pawn()).Stage = 3;
	EXPECT_TRUE(Pawn().StatusText().Equals(TEXT("3 / 3   [R] Restart"), ESearchCase::CaseSensitive));
	// With the route finished there is no next stop, so the text is empty.
	EXPECT_TRUE(Pawn().DestinationText().IsEmpty());
	Inspector::RouteFlight(Pawn()).Stage = 1;
	// Free flight replaces the destination even though the route is still at stage 1.
	Inspector::FreeFlight(Pawn()) = true;
	EXPECT_TRUE(Pawn().StatusText().Equals(TEXT("[Enter] Pause     [R] Restart"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(Pawn().DestinationText().Equals(TEXT("Free flight"), ESearchCase::CaseSensitive));
	// The checks above ask the pawn directly; the two below read drawn text and need a new frame.
	Game.Step();
	EXPECT_TRUE(Game.Shows(TEXT("W A S D    Q / E    [V]")));
	EXPECT_TRUE(Game.Shows(TEXT("[P] Take photo   [H] Auto hover   [B] Record clip (15 s)")));
}

// The route panel in flight: status, destination in the accent colour, then the route step,
// the controls and the shortcut line; the minimal HUD keeps only the first two.
TEST_F(Menu, RoutePanelStacksItsLinesAndTheMinimalHudKeepsTwo)
{
	Boot();
	Inspector::RouteFlight(Pawn()).Stage = 1;
	for (const bool bMinimal : {false, true})
	{
		Inspector::Preferences(Pawn()).MinimalHud = bMinimal;
		Game.Step();
		const FCanvasDrawItem* Panel = nullptr;
		for (const FCanvasDrawItem& Item : Game.Engine().GetLastCanvasItems())
		{
			// The panel is found by its corner and width alone, because its height is what differs
			// between the two modes.
			if (Item.Kind == FCanvasDrawItem::EKind::Rect && Item.X == 18.0f && Item.Y == 18.0f && Item.W == 540.0f)
			{
				Panel = &Item;
			}
		}
		ASSERT_NE(Panel, nullptr) << "minimal " << bMinimal;
		EXPECT_FLOAT_EQ(Panel->H, bMinimal ? 70.0f : 155.0f);
		const FCanvasDrawItem* Status = Game.FindText(TEXT("[Enter] Pause     [R] Restart"));
		// The search text stops before the distance, which depends on where the craft is.
		const FCanvasDrawItem* Destination = Game.FindText(TEXT("1 / 3    Waterfront    "));
		ASSERT_NE(Status, nullptr);
		ASSERT_NE(Destination, nullptr);
		EXPECT_FLOAT_EQ(Status->Y, 28.0f);
		EXPECT_FLOAT_EQ(Destination->Y, 54.0f);
		EXPECT_EQ(Destination->Color, FLinearColor(0.22f, 0.74f, 1.0f, 1.0f));
		const FCanvasDrawItem* Step = Game.FindText(TEXT("Collect lighthouse supplies at Waterfront."));
		const FCanvasDrawItem* Controls = Game.FindText(TEXT("WASD move   Q/E height   Space record"));
		const FCanvasDrawItem* Keys = Game.FindText(TEXT("[P] Take photo   [H] Auto hover   [B] Record clip (15 s)"));
		// The lines that the minimal panel drops must be absent altogether, and their positions
		// below are checked only for the full panel.
		if (bMinimal)
		{
			EXPECT_EQ(Step, nullptr);
			EXPECT_EQ(Controls, nullptr);
			EXPECT_EQ(Keys, nullptr);
			continue;
		}
		ASSERT_NE(Step, nullptr);
		ASSERT_NE(Controls, nullptr);
		ASSERT_NE(Keys, nullptr);
		// The full panel runs from 18 to 18 + 155 = 173 and holds the lines at 83, 112 and 139;
		// the minimal one ends at 18 + 70 = 88.
		EXPECT_FLOAT_EQ(Step->Y, 83.0f);
		EXPECT_FLOAT_EQ(Controls->Y, 112.0f);
		EXPECT_FLOAT_EQ(Keys->Y, 139.0f);
	}
}
