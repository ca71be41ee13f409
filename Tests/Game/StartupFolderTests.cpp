// Where start-up puts the save folder, and where the first menu cursor rests.
#include "HarbourSession.h"

#include "HarbourCheckpoint.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace
{
using Inspector = FHarbourPawnInspector;

std::string Utf8(const FString& Text)
{
	return TCHAR_TO_UTF8(*Text);
}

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
	EXPECT_EQ(Inspector::MenuIndex(*Game.Pawn()), 0);
}

TEST_F(StartupFolders, FestivalPresetKeepsTheCursorOnTheFirstItemAndWritesFresh)
{
	ASSERT_TRUE(Tervalon::Harbour::SaveCheckpoint(Game.Folder() / "HarbourCircuit.sav", Game.Folder() / "t.tmp", 2));
	Boot({"-HarbourFestival", "-HarbourCheck=" + Game.CheckLog().string()});
	EXPECT_EQ(Inspector::MenuIndex(*Game.Pawn()), 0);
	EXPECT_EQ(Inspector::RouteFlight(*Game.Pawn()).Stage, 0) << "the festival preset never reads the checkpoint";
	std::ifstream Log(Game.CheckLog());
	std::string First;
	std::getline(Log, First);
	EXPECT_EQ(First, "fresh");
}

TEST_F(StartupFolders, RestoredRouteWithoutACheckLogKeepsTheCursorOnTheRoute)
{
	std::filesystem::create_directories(Game.Folder() / "Saved" / "SaveGames");
	ASSERT_TRUE(Tervalon::Harbour::SaveCheckpoint(SavedCheckpoint(), SavedCheckpoint() + ".tmp", 1));
	Boot({});
	EXPECT_EQ(Inspector::RouteFlight(*Game.Pawn()).Stage, 2);
	EXPECT_EQ(Inspector::MenuIndex(*Game.Pawn()), 0);
	EXPECT_TRUE(Game.Component<USceneComponent>(TEXT("LighthouseSupplies"))->IsVisible()) << "the supplies are aboard";
}
