// What a game killed mid-save leaves behind, and the player's save kept elsewhere behind a link,
// as the real game binary meets them at start-up.
#include "GameRun.h"

#include "HarbourCheckpoint.h"
#include "TemporaryFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <unistd.h>

using namespace HarbourEndToEnd;

namespace
{
// A dot, 32 hexadecimal digits and ".tmp": the ending that the temporaries in this test share.
const std::string Digits = ".0123456789ABCDEF0123456789ABCDEF.tmp";
} // namespace

TEST(Leftovers, StartUpRemovesOnlyDeadTemporariesOfItsOwnInTheFoldersItWrites)
{
	GameRun Game;
	const std::filesystem::path Saves = Game.Folder();
	// One dead temporary for each folder the game writes, including the settings and screenshot
	// folders under the saved folder. None of them is locked.
	const std::vector<std::filesystem::path> Dead = {Saves / ("HarbourCircuit.sav" + Digits),
		Saves / "HarbourRoutes" / ("route.json" + Digits), Saves / "HarbourOrders" / "Outbox" / ("1_2.json" + Digits),
		Saves / "CityPostcards" / ("London_1.png" + Digits), Saves / "HarbourQA" / "run" / ("1-enter.sav" + Digits),
		Game.SettingsFile().string() + Digits,
		Game.SavedDir() / "Screenshots" / "Linux" / ("ScreenShot00000.png" + Digits)};
	for (const std::filesystem::path& File : Dead)
	{
		WriteBytes(File, "half a save");
	}
	const std::filesystem::path Live = Saves / ("HarbourRelief.sav" + Digits);
	WriteBytes(Live, "being written");
	// The lock belongs to this open descriptor and lasts until it is closed after the run.
	// O_CLOEXEC keeps the game from inheriting the descriptor, so the test process alone holds the
	// lock.
	const int Writer = ::open(Live.c_str(), O_RDONLY | O_CLOEXEC);
	ASSERT_EQ(::flock(Writer, LOCK_EX), 0);
	WriteBytes(Game.Folder() / "outside" / "victim", "kept");
	// The name matches but it is a link: both the link and the file it points to must survive.
	std::filesystem::create_symlink(Game.Folder() / "outside" / "victim", Saves / ("Planted.sav" + Digits));
	// The first lacks the 32 digits; the other two have the full ending but lie in Inbox folders,
	// where files are not the game's own.
	const std::vector<std::filesystem::path> Foreign = {Saves / "notes.tmp", Saves / "Inbox" / ("x.json" + Digits),
		Saves / "HarbourOrders" / "Inbox" / ("x.json" + Digits)};
	for (const std::filesystem::path& File : Foreign)
	{
		WriteBytes(File, "not ours to remove");
	}

	ASSERT_EQ(Game.Run({"-HarbourVerify", "-HarbourCheck=" + Game.CheckLog().string()}), 0) << Game.Output();
	::close(Writer);
	for (const std::filesystem::path& File : Dead)
	{
		EXPECT_FALSE(std::filesystem::exists(File)) << File;
	}
	EXPECT_EQ(ReadText(Live), "being written") << "a live writer's temporary stays";
	EXPECT_TRUE(std::filesystem::is_symlink(Saves / ("Planted.sav" + Digits)));
	EXPECT_EQ(ReadText(Game.Folder() / "outside" / "victim"), "kept");
	for (const std::filesystem::path& File : Foreign)
	{
		EXPECT_EQ(ReadText(File), "not ours to remove") << File;
	}
}

TEST(Leftovers, ACheckpointKeptElsewhereBehindALinkRestoresTheRoute)
{
	GameRun Game;
	const std::filesystem::path Real = Game.Folder() / "outside" / "real.sav";
	std::filesystem::create_directories(Real.parent_path());
	// The checkpoint is written at its real place first, and the game's usual name then becomes a
	// link to it. Stop 1 is what makes the log begin with "restored_waterfront".
	ASSERT_TRUE(Tervalon::Harbour::SaveCheckpoint(Real, Tervalon::SafeFiles::TemporaryNameFor(Real), 1));
	std::filesystem::create_symlink(Real, Game.Folder() / "HarbourCircuit.sav");
	ASSERT_EQ(Game.Run({"-HarbourVerify", "-HarbourCheck=" + Game.CheckLog().string()}), 0) << Game.Output();
	const std::vector<std::string> Lines = Game.CheckLines();
	ASSERT_FALSE(Lines.empty());
	EXPECT_EQ(Lines.front(), "restored_waterfront");
}
