// Where start-up puts the save folder, and where the first menu cursor rests.
#include "HarbourSession.h"

#include "HarbourCheckpoint.h"
#include "HarbourReliefSave.h"
#include "Kismet/GameplayStatics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace
{
using Inspector = FHarbourPawnInspector;

// The converted buffer lives only until the end of the expression, so it is copied into a string
// before returning.
std::string Utf8(const FString& Text)
{
	return TCHAR_TO_UTF8(*Text);
}

// Each test chooses the command line switches and files before booting, then reads the chosen
// paths, the menu index and the level actors from the pawn. The game's folder tells where a save
// landed.
class StartupFolders : public testing::Test
{
protected:
	void Boot(const std::vector<std::string>& Args)
	{
		ASSERT_TRUE(Game.Start(Args)) << Game.Engine().GetError();
		Game.Step();
		ASSERT_NE(Game.Pawn(), nullptr);
		ASSERT_TRUE(Inspector::Ready(*Game.Pawn()));
	}

	std::string SavedCheckpoint() const { return (Game.Folder() / "Saved" / "SaveGames" / "HarbourCircuit.sav").string(); }

	HarbourSession Game;
};
}

TEST_F(StartupFolders, WithoutSwitchesTheEnvironmentIsIgnoredAndSavesGoToSaveGames)
{
	// The variable is set just for the boot and removed right after it, because the environment is
	// shared by all tests in the process.
	setenv("TERVALON_HARBOUR_CHECK_PATH", Game.CheckLog().c_str(), 1);
	Boot({"-HarbourPlayerSave"});
	unsetenv("TERVALON_HARBOUR_CHECK_PATH");
	EXPECT_TRUE(Inspector::CheckPath(*Game.Pawn()).IsEmpty());
	EXPECT_EQ(Utf8(Inspector::CheckpointPath(*Game.Pawn())), SavedCheckpoint());
	EXPECT_FALSE(std::filesystem::exists(Game.CheckLog()));
	EXPECT_EQ(Inspector::MenuIndex(*Game.Pawn()), 3) << "a fresh route without a check log offers the relief first";
}

TEST_F(StartupFolders, CheckLogFolderHoldsTheSavesUnlessThePlayerSaveIsAsked)
{
	Boot({"-HarbourCheck=" + Game.CheckLog().string()});
	EXPECT_EQ(Utf8(Inspector::CheckpointPath(*Game.Pawn())), (Game.Folder() / "HarbourCircuit.sav").string());
	// A fresh route with a check log starts on the first item, while the same route without one
	// starts on item 3.
	EXPECT_EQ(Inspector::MenuIndex(*Game.Pawn()), 0);
}

TEST_F(StartupFolders, LevelLightsFerryAndPassengersAreFound)
{
	Boot({"-HarbourCheck=" + Game.CheckLog().string()});
	const AHarbourPawn& Pawn = *Game.Pawn();
	ASSERT_NE(Inspector::Sun(Pawn), nullptr);
	EXPECT_FLOAT_EQ(Inspector::SunIntensity(Pawn), Inspector::Sun(Pawn)->Intensity);
	EXPECT_NE(Inspector::Sky(Pawn), nullptr);
	ASSERT_NE(Inspector::Ferry(Pawn), nullptr);
	// The recorded start has to match where the ferry stands after the first step.
	EXPECT_TRUE(Inspector::FerryStart(Pawn).Equals(Inspector::Ferry(Pawn)->GetActorLocation(), 1e-6));
	TArray<AActor*> Tagged;
	UGameplayStatics::GetAllActorsWithTag(Game.Pawn(), FName(TEXT("HarbourPassenger")), Tagged);
	// Without this the comparison below could pass with no passengers on either side.
	EXPECT_GT(Tagged.Num(), 0);
	EXPECT_EQ(Inspector::Passengers(Pawn), Tagged.Num());
}

TEST_F(StartupFolders, FestivalPresetKeepsTheCursorOnTheFirstItemAndWritesFresh)
{
	// This checkpoint is a decoy: had it been read, the flight would start with a restored route
	// instead of stage 0.
	ASSERT_TRUE(Tervalon::Harbour::SaveCheckpoint(Game.Folder() / "HarbourCircuit.sav", Game.Folder() / "t.tmp", 2));
	// The festival relief is read from its own file, and being active does not move the cursor.
	const std::filesystem::path FestivalSave = Game.Folder() / "HarbourFestival.sav";
	ASSERT_TRUE(Tervalon::Harbour::SaveRelief(FestivalSave, FestivalSave.string() + ".setup.tmp", ActiveShift()));
	Boot({"-HarbourFestival", "-HarbourCheck=" + Game.CheckLog().string()});
	EXPECT_EQ(Inspector::MenuIndex(*Game.Pawn()), 0);
	EXPECT_EQ(Inspector::RouteFlight(*Game.Pawn()).Stage, 0) << "the festival preset never reads the checkpoint";
	EXPECT_TRUE(Game.Shows(TEXT(">  Resume / Rescue demo")));
	EXPECT_EQ(Inspector::Sky(*Game.Pawn()), nullptr) << "no sky light is looked up in the festival preset";
	EXPECT_EQ(Inspector::Ferry(*Game.Pawn()), nullptr);
	EXPECT_NE(Inspector::Sun(*Game.Pawn()), nullptr);
	std::ifstream Log(Game.CheckLog());
	std::string First;
	std::getline(Log, First);
	EXPECT_EQ(First, "fresh");
}

// Nothing has run yet to create the save folder, so the test makes it first. The restored route at
// stop 1 keeps the cursor on item 0, where a fresh one would have put it on 3.
TEST_F(StartupFolders, RestoredRouteWithoutACheckLogKeepsTheCursorOnTheRoute)
{
	std::filesystem::create_directories(Game.Folder() / "Saved" / "SaveGames");
	ASSERT_TRUE(Tervalon::Harbour::SaveCheckpoint(SavedCheckpoint(), SavedCheckpoint() + ".tmp", 1));
	Boot({});
	EXPECT_EQ(Inspector::RouteFlight(*Game.Pawn()).Stage, 2);
	EXPECT_EQ(Inspector::MenuIndex(*Game.Pawn()), 0);
	EXPECT_TRUE(Game.Component<USceneComponent>(TEXT("LighthouseSupplies"))->IsVisible()) << "the supplies are aboard";
}

// Both saves are present and pull the cursor to different items: the restored route to 0, the
// active relief to 3. The relief has to win, while the route is still restored to stage 2 behind
// it.
TEST_F(StartupFolders, ActiveReliefPutsTheCursorOnItsItemEvenOverARestoredRoute)
{
	const std::filesystem::path Saves = Game.Folder() / "Saved" / "SaveGames";
	std::filesystem::create_directories(Saves);
	ASSERT_TRUE(Tervalon::Harbour::SaveCheckpoint(SavedCheckpoint(), SavedCheckpoint() + ".tmp", 1));
	ASSERT_TRUE(
		Tervalon::Harbour::SaveRelief(Saves / "HarbourRelief.sav", Saves / "HarbourRelief.sav.setup.tmp", ActiveShift()));
	Boot({});
	EXPECT_EQ(Inspector::RouteFlight(*Game.Pawn()).Stage, 2);
	EXPECT_EQ(Inspector::MenuIndex(*Game.Pawn()), 3);
}
