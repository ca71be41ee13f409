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
constexpr double FrameSeconds = 0.016666;
constexpr double FullSpeed = 1800.0;

struct Point
{
	double X = 0.0;
	double Y = 0.0;
};

std::string Label(const char* Key)
{
	return Tervalon::Harbour::HarbourLabel(Key, 0);
}

std::string ReadBytes(const std::filesystem::path& File)
{
	std::ifstream Stream(File, std::ios::binary);
	return {std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>()};
}

// The level file, found upwards from the game binary as the game finds its project.
nlohmann::json Level()
{
	std::error_code Error;
	for (std::filesystem::path Folder = std::filesystem::path(HARBOUR_GAME_BINARY).parent_path();
		 Folder != Folder.parent_path(); Folder = Folder.parent_path())
	{
		const std::filesystem::path File = Folder / "Content" / "Maps" / "Harbour.json";
		if (std::filesystem::exists(File, Error))
		{
			std::ifstream Stream(File);
			return nlohmann::json::parse(Stream);
		}
	}
	return nlohmann::json::object();
}

// The Waterfront and the Moorings relative to the player start, where the relief pad is.
std::array<Point, 3> Stops()
{
	const auto At = [](const nlohmann::json& Actor) {
		return Point{Actor.at("location").at(0).get<double>(), Actor.at("location").at(1).get<double>()};
	};
	Point Start;
	std::array<Point, 3> Found;
	for (const auto& Actor : Level().value("actors", nlohmann::json::array()))
	{
		if (Actor.value("class", "") == "PlayerStart")
		{
			Start = At(Actor);
		}
		const auto Tags = Actor.value("tags", nlohmann::json::array());
		for (int Stop = 0; Stop < 3; ++Stop)
		{
			if (std::find(Tags.begin(), Tags.end(), "HarbourStop" + std::to_string(Stop)) != Tags.end())
			{
				Found[static_cast<size_t>(Stop)] = At(Actor);
			}
		}
	}
	for (Point& Stop : Found)
	{
		Stop = {Stop.X - Start.X, Stop.Y - Start.Y};
	}
	return Found;
}

// The input script of a relief visit: into relief mode from the main menu, then rescue
// flights that lift off, fly along X and Y at full stick and set down on the target pad.
class ReliefScript
{
public:
	ReliefScript& EnterFromMenu()
	{
		return Press("Down").Press("Down").Press("Down").Press("Enter");
	}

	ReliefScript& Press(const std::string& Key)
	{
		Lines.push_back(std::to_string(Frame) + " press " + Key);
		++Frame;
		return *this;
	}

	ReliefScript& FlyRescueTo(Point Target)
	{
		Hold("E", 6);
		Hold(Target.X > Here.X ? "W" : "S", FramesFor(Target.X - Here.X));
		Hold(Target.Y > Here.Y ? "D" : "A", FramesFor(Target.Y - Here.Y));
		Hold("Q", 12);
		Frame += 1;
		Here = Target;
		return *this;
	}

	ReliefScript& Wait(int Frames)
	{
		Frame += Frames;
		return *this;
	}

	int Frames() const { return Frame; }
	const std::vector<std::string>& Script() const { return Lines; }

private:
	static int FramesFor(double Distance)
	{
		return static_cast<int>(std::lround(std::fabs(Distance) / (FullSpeed * FrameSeconds)));
	}

	void Hold(const std::string& Key, int Frames)
	{
		if (Frames <= 0)
		{
			return;
		}
		Lines.push_back(std::to_string(Frame) + " down " + Key);
		Frame += Frames;
		Lines.push_back(std::to_string(Frame) + " up " + Key);
	}

	std::vector<std::string> Lines;
	int Frame = 0;
	Point Here;
};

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
		ReliefScript Script;
		Script.EnterFromMenu().Wait(4);
		Run.SetInput(Script.Script());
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
	const std::array<Point, 3> Stop = Stops();
	ReliefScript Script;
	Script.EnterFromMenu()
		.Wait(240)
		.FlyRescueTo(Stop[Relief::Moorings])
		.Press("SpaceBar")
		.FlyRescueTo(Stop[Relief::Waterfront])
		.Press("SpaceBar")
		.Wait(240)
		.Press("Escape");
	Game.SetInput(Script.Script());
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
	EXPECT_EQ(ReadBytes(SaveFile()), Damaged);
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
