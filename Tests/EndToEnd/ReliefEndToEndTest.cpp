// Relief mode in the real game: entered from the main menu, the storm rescue flown to its
// pickup and delivery with the credits it earns on disk, the profile lock given up on leaving,
// a damaged save refused and left alone, and a profile that another window has locked. That
// the lock is held while the mode is open is shown in process, where no race decides it.
#include "GameRun.h"

#include "HarbourLabels.h"
#include "HarbourRelief.h"
#include "HarbourReliefLock.h"
#include "HarbourReliefSave.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>

using namespace HarbourEndToEnd;
using Tervalon::Harbour::Relief;

namespace
{
std::string Label(const char* Key)
{
	return Tervalon::Harbour::HarbourLabel(Key, 0);
}

class ReliefRun : public testing::Test
{
protected:
	std::filesystem::path SaveFile() const { return Game.Folder() / "HarbourRelief.sav"; }
	std::filesystem::path LockFile() const { return Game.Folder() / "HarbourRelief.sav.lock"; }
	// The relief overlay's save line: drawn only while relief mode is open.
	static std::string OverlayShown() { return "[F9] " + Label("RELIEF_SAVE"); }
	std::vector<std::string> Arguments() const { return {"-Culture=en", "-HarbourCheck=" + Game.CheckLog().string()}; }

	// Picks the relief item of the main menu, in a run whose check log (and so its save
	// folder) is Log; false when the game did not end cleanly.
	static bool ChooseRelief(GameRun& Run, const std::filesystem::path& Log)
	{
		InputScript Script;
		Script.EnterReliefFromMenu().Wait(4);
		Run.SetInput(Script.Lines());
		return Run.Run({"-Culture=en", "-HarbourCheck=" + Log.string()}, Script.Frames()) == 0;
	}

	GameRun Game;
};

// A second game window's part: a child process that holds the profile lock until told to go.
class OtherWindow
{
public:
	explicit OtherWindow(const std::filesystem::path& LockFile)
	{
		int Ready[2];
		if (pipe(Ready) != 0 || pipe(Go) != 0)
		{
			return;
		}
		Child = fork();
		if (Child == 0)
		{
			close(Ready[0]);
			close(Go[1]);
			Tervalon::Harbour::ReliefWriter Writer;
			const char Held = Writer.Acquire(LockFile) ? 'y' : 'n';
			(void)!write(Ready[1], &Held, 1);
			char Ignored = 0;
			(void)!read(Go[0], &Ignored, 1);
			_exit(0);
		}
		close(Ready[1]);
		close(Go[0]);
		char Answer = 0;
		bHolding = Child > 0 && read(Ready[0], &Answer, 1) == 1 && Answer == 'y';
		close(Ready[0]);
	}

	~OtherWindow() { Leave(); }

	bool Holding() const { return bHolding; }

	void Leave()
	{
		if (Child > 0)
		{
			close(Go[1]);
			waitpid(Child, nullptr, 0);
			Child = -1;
		}
	}

private:
	int Go[2] = {-1, -1};
	pid_t Child = -1;
	bool bHolding = false;
};
}

TEST_F(ReliefRun, RescueFlownFromTheMenuIsSavedWithItsCreditsAndLeavingGivesUpTheLock)
{
	const std::array<LevelPoint, 3> Stop = LevelStops();
	InputScript Script;
	Script.EnterReliefFromMenu()
		.Wait(240)
		.FlyRescueTo(Stop[Relief::Moorings])
		.Press("SpaceBar")
		.FlyRescueTo(Stop[Relief::Waterfront])
		.Press("SpaceBar")
		.Wait(240)
		.Press("Escape");
	Game.SetInput(Script.Lines());
	ASSERT_EQ(Game.Run(Arguments(), Script.Frames() + 10), 0) << Game.Output();

	EXPECT_TRUE(Game.HudShows(OverlayShown()));
	EXPECT_TRUE(Game.HudShows(Label("RELIEF_RESCUE_SHELTER")));
	Relief Saved;
	ASSERT_EQ(Tervalon::Harbour::LoadRelief(SaveFile(), Saved), Tervalon::Harbour::ReliefSaveLoaded);
	EXPECT_TRUE(Saved.Active);
	EXPECT_EQ(Saved.Phase, Relief::TimedShift);
	EXPECT_EQ(Saved.Rescue, Relief::NoRescue);
	EXPECT_EQ(Saved.Pending, 2 * Relief::DeliveryCredits[0]);
	EXPECT_EQ(Saved.Banked, 0);
	EXPECT_EQ(Saved.OrderCount, 1);
	EXPECT_NE(Saved.UnitId, 0u);
	Tervalon::Harbour::ReliefWriter After;
	EXPECT_TRUE(After.Acquire(LockFile()));
	EXPECT_FALSE(Game.FinalHudShows(OverlayShown())) << "leaving closes the relief overlay";
}

TEST_F(ReliefRun, ADamagedSaveIsRefusedWithItsNoticeAndLeftUnchanged)
{
	const std::string Damaged = "TVHR\x01 damaged beyond reading";
	std::ofstream(SaveFile(), std::ios::binary) << Damaged;
	ASSERT_TRUE(ChooseRelief(Game, Game.CheckLog())) << Game.Output();
	EXPECT_TRUE(Game.HudShows(Label("RELIEF_SAVE_ERROR")));
	EXPECT_FALSE(Game.HudShows(OverlayShown()));
	EXPECT_EQ(ReadText(SaveFile()), Damaged);
}

TEST_F(ReliefRun, AProfileLockedByAnotherWindowIsRefusedUntilThatWindowLeaves)
{
	OtherWindow Other(LockFile());
	ASSERT_TRUE(Other.Holding());
	ASSERT_TRUE(ChooseRelief(Game, Game.CheckLog())) << Game.Output();
	EXPECT_TRUE(Game.HudShows(Label("RELIEF_PROFILE_BUSY")));
	EXPECT_FALSE(Game.HudShows(OverlayShown()));
	EXPECT_FALSE(std::filesystem::exists(SaveFile()));

	Other.Leave();
	// Another run with its check log in the same folder opens the same profile.
	GameRun Second;
	ASSERT_TRUE(ChooseRelief(Second, Game.Folder() / "second.log")) << Second.Output();
	EXPECT_TRUE(Second.HudShows(OverlayShown()));
	EXPECT_TRUE(std::filesystem::exists(SaveFile()));
}
