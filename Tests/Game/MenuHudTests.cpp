// The menu pages and the HUD's route texts as the player meets them.
#include "HarbourSession.h"

#include "HarbourCheckpoint.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
using Inspector = FHarbourPawnInspector;

class Menu : public testing::Test
{
protected:
	void Boot(std::vector<std::string> Extra = {})
	{
		Extra.push_back("-Culture=en");
		Extra.push_back("-HarbourCheck=" + Game.CheckLog().string());
		ASSERT_TRUE(Game.Start(Extra)) << Game.Engine().GetError();
		Game.Step();
		ASSERT_NE(Game.Pawn(), nullptr);
		ASSERT_TRUE(Inspector::Ready(*Game.Pawn()));
	}

	AHarbourPawn& Pawn() { return *Game.Pawn(); }

	std::vector<std::string> Items()
	{
		std::vector<std::string> Texts;
		for (const FString& Item : Pawn().MenuItems())
		{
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
	Game.Tap(EKeys::Up);
	EXPECT_EQ(Inspector::MenuIndex(Pawn()), 3);
	Game.Tap(EKeys::Down);
	Game.Tap(EKeys::Down);
	Game.Tap(EKeys::Down);
	Game.Tap(EKeys::Enter);
	EXPECT_TRUE(Game.Shows(TEXT(">  HUD Scale: 100%"))) << "festival item 2 opens the settings";
	Game.Tap(EKeys::Escape);
	EXPECT_EQ(Inspector::MenuIndex(Pawn()), 2);
	Inspector::RouteFlight(Pawn()).Stage = 2;
	Game.Tap(EKeys::Escape);
	EXPECT_EQ(Inspector::RouteFlight(Pawn()).Stage, 2) << "back never resumes in the festival preset";
}

TEST_F(Menu, CityItemChoosesTheCityBothWaysAndCountsPostcards)
{
	Boot();
	Game.Tap(EKeys::Left);
	EXPECT_EQ(Inspector::SelectedCity(Pawn()), 0) << "left and right only act on the city item";
	Game.Tap(EKeys::Up);
	Game.Tap(EKeys::Up);
	ASSERT_EQ(Inspector::MenuIndex(Pawn()), 7);
	Game.Tap(EKeys::Left);
	EXPECT_EQ(Inspector::SelectedCity(Pawn()), 2);
	EXPECT_TRUE(Game.Shows(TEXT(">  <  Tallinn / Old Town  >")));
	Game.Tap(EKeys::Right);
	Game.Tap(EKeys::Right);
	EXPECT_EQ(Inspector::SelectedCity(Pawn()), 1);
	Inspector::Postcards(Pawn())[0] = TEXT("a.png");
	Inspector::Postcards(Pawn())[2] = TEXT("c.png");
	EXPECT_NE(Items()[7].find("Postcards 2/3"), std::string::npos) << Items()[7];
}

TEST_F(Menu, DownAndEnterInOneFrameChooseTheItemBelow)
{
	Boot();
	Game.Tap(EKeys::Down);
	Game.Press(EKeys::Down);
	Game.Press(EKeys::Enter);
	Game.Step();
	EXPECT_TRUE(Game.Shows(TEXT(">  HUD Scale: 100%")));
}

TEST_F(Menu, QuitEndsTheSessionThroughEndPlay)
{
	Boot();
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
	ASSERT_GT(Game.Engine().GetDrawnTexts().Num(), 0);
	Game.Tap(EKeys::P);
	EXPECT_EQ(Game.Engine().GetDrawnTexts().Num(), 0);
	Game.Step();
	EXPECT_GT(Game.Engine().GetDrawnTexts().Num(), 0);
}

TEST_F(Menu, RestoredRouteShowsItsStopHeaderAndResume)
{
	ASSERT_TRUE(Tervalon::Harbour::SaveCheckpoint(Game.Folder() / "HarbourCircuit.sav", Game.Folder() / "t.tmp", 2));
	Boot();
	EXPECT_EQ(Inspector::RouteFlight(Pawn()).Stage, 2);
	EXPECT_TRUE(Game.Shows(TEXT("Lighthouse   Navigation waypoint recorded.")));
	EXPECT_TRUE(Game.Shows(TEXT("Bring the lighthouse keeper to the moorings.")));
	EXPECT_TRUE(Game.Shows(TEXT(">  Resume")));
	EXPECT_FALSE(Game.Component<USceneComponent>(TEXT("LighthouseSupplies"))->IsVisible());
	const FVector Stop = Inspector::StopPositions(Pawn())[1];
	const FVector Origin = Inspector::Origin(Pawn());
	EXPECT_NEAR(Pawn().GetActorLocation().X, Origin.X + Stop.X, 1.0);
	EXPECT_NEAR(Pawn().GetActorLocation().Y, Origin.Y + Stop.Y, 1.0);
	EXPECT_NEAR(Pawn().GetActorLocation().Z, Origin.Z, 1.0);
	EXPECT_TRUE(Pawn().StatusText().Equals(TEXT("[Enter] Resume     [R] Restart"), ESearchCase::CaseSensitive));
}

struct HintCase
{
	const char* Name;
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
	Flight.Stage = 1;
	Flight.X = Stop.X - GetParam().DX;
	Flight.Y = Stop.Y - GetParam().DY;
	const double Metres = std::hypot(GetParam().DX, GetParam().DY) / 100.0;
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
	EXPECT_TRUE(Pawn().DestinationText().IsEmpty());
	Inspector::RouteFlight(Pawn()).Stage = 1;
	Inspector::FreeFlight(Pawn()) = true;
	EXPECT_TRUE(Pawn().StatusText().Equals(TEXT("[Enter] Pause     [R] Restart"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(Pawn().DestinationText().Equals(TEXT("Free flight"), ESearchCase::CaseSensitive));
	Game.Step();
	EXPECT_TRUE(Game.Shows(TEXT("W A S D    Q / E    [V]")));
	EXPECT_TRUE(Game.Shows(TEXT("[P] Take photo   [H] Auto hover   [B] Record clip (15 s)")));
}
