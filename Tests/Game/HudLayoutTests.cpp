// Where the HUD puts its lines: the centred 16:9 frame, the safe margin, the HUD scale and
// the cockpit boxes.
#include "HarbourSession.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
// Starts a whole game session for each case, lets it draw a frame and compares the recorded canvas
// items with expected pixel positions. Settings and save files are stored before the start; the
// bottom-box test also changes the running pawn and steps once more so that the new values are
// drawn. The expected numbers add up from the offset of the centred frame, the safe margin, a
// fixed 18 pixel edge and insets inside each box.
struct LayoutCase
{
	// Becomes the end of the generated test name, so it may hold only letters, digits and
	// underscores and must be unique within its table.
	const char* Name;
	int ResX;
	int ResY;
	int HudPercent;
	int SafeMargin;
	float ItemX;
	float ItemY;
	float Scale;
	friend void PrintTo(const LayoutCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class MenuLayout : public testing::TestWithParam<LayoutCase>
{
};

std::vector<std::string> Resolution(int ResX, int ResY)
{
	return {"-ResX=" + std::to_string(ResX), "-ResY=" + std::to_string(ResY)};
}
}

TEST_P(MenuLayout, PlacesTheFirstItemInsideTheMarginsAtTheHudScale)
{
	const LayoutCase& Case = GetParam();
	HarbourSession Game;
	Game.StoreSettings({"HudPercent=" + std::to_string(Case.HudPercent), "SafeMargin=" + std::to_string(Case.SafeMargin)});
	std::vector<std::string> Args = Resolution(Case.ResX, Case.ResY);
	Args.push_back("-Culture=en");
	Args.push_back("-HarbourCheck=" + Game.CheckLog().string());
	ASSERT_TRUE(Game.Start(Args)) << Game.Engine().GetError();
	Game.Step();
	const FCanvasDrawItem* Item = Game.FindText(TEXT(">  Start"));
	ASSERT_NE(Item, nullptr);
	// The inset of 14 scales but the 18 pixel edge does not: at 80% the text stands at 18 + 14 x
	// 0.8 = 29.2. At 2560 by 1080 the 16:9 frame is 1920 wide and starts at (2560 - 1920) / 2 =
	// 320, which gives 320 + 18 + 14 = 352.
	EXPECT_NEAR(Item->X, Case.ItemX, 0.01f);
	// The safe margin is a percentage of each dimension: 10% of 1080 is 108, and 108 + 18 + 260 =
	// 386.
	EXPECT_NEAR(Item->Y, Case.ItemY, 0.01f);
	// At a height of 720 the stored 135% comes out as 1.2, so a low window limits the scale.
	EXPECT_NEAR(Item->Scale, Case.Scale, 1e-4f);
}

// The first menu item sits 14s right of the panel's left edge and 260s below its top.
INSTANTIATE_TEST_SUITE_P(Hud, MenuLayout,
	testing::Values(LayoutCase{"FullHd", 1920, 1080, 100, 0, 32.0f, 278.0f, 1.0f},
		LayoutCase{"ScaleCappedByHeight", 1280, 720, 135, 0, 18.0f + 14.0f * 1.2f, 18.0f + 260.0f * 1.2f, 1.2f},
		LayoutCase{"UltraWideKeepsTheCentralFrame", 2560, 1080, 100, 0, 352.0f, 278.0f, 1.0f},
		LayoutCase{"SafeMargin", 1920, 1080, 100, 10, 224.0f, 386.0f, 1.0f},
		LayoutCase{"SmallScale", 1920, 1080, 80, 0, 18.0f + 14.0f * 0.8f, 18.0f + 260.0f * 0.8f, 0.8f}),
	[](const testing::TestParamInfo<LayoutCase>& Info) { return std::string(Info.param.Name); });

TEST(Hud, UnavailableSceneLineSitsAtTheTopLeft)
{
	HarbourSession Game;
	// Cleared before the start so that a value inherited from the shell cannot reach this session,
	// which is started without -HarbourCheck.
	unsetenv("TERVALON_HARBOUR_CHECK_PATH");
	ASSERT_TRUE(Game.Start({"-HarbourVerify"})) << Game.Engine().GetError();
	Game.Step();
	const FCanvasDrawItem* Line = Game.FindText(TEXT("Harbour scene unavailable."));
	ASSERT_NE(Line, nullptr);
	EXPECT_FLOAT_EQ(Line->X, 32.0f);
	EXPECT_FLOAT_EQ(Line->Y, 32.0f);
	EXPECT_EQ(Game.Engine().GetDrawnTexts().Num(), 1);
}

struct CockpitCase
{
	const char* Name;
	int ResX;
	float NoticeX;
	float ItemY;
	friend void PrintTo(const CockpitCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class CockpitBoxes : public testing::TestWithParam<CockpitCase>
{
};

TEST_P(CockpitBoxes, SitBesideThePanelWhenThereIsRoomElseAboveIt)
{
	HarbourSession Game;
	Game.StoreSettings({"Camera=2"});
	// The temporary stream closes at the end of this statement, so the unreadable save is on disk
	// before the game starts.
	std::ofstream(Game.Folder() / "HarbourCircuit.sav") << "damaged";
	std::vector<std::string> Args = Resolution(GetParam().ResX, 1080);
	Args.push_back("-Culture=en");
	Args.push_back("-HarbourCheck=" + Game.CheckLog().string());
	ASSERT_TRUE(Game.Start(Args)) << Game.Engine().GetError();
	Game.Step();
	const FCanvasDrawItem* Notice = Game.FindText(TEXT("Could not read the harbour save."));
	ASSERT_NE(Notice, nullptr);
	// The text is 14 inside its box: 1392 + 14 = 1406 at the right, 18 + 14 = 32 at the top left.
	EXPECT_FLOAT_EQ(Notice->X, GetParam().NoticeX);
	// This is 18 + 6 at both widths, so a window narrower than 16:9 gets no vertical offset.
	EXPECT_FLOAT_EQ(Notice->Y, 24.0f);
	const FCanvasDrawItem* Item = Game.FindText(TEXT(">  Start"));
	ASSERT_NE(Item, nullptr);
	EXPECT_FLOAT_EQ(Item->Y, GetParam().ItemY);
}

// At 1920 the box stands at the right (x = 1392); at 1000 there is no room beside the panel,
// so the box takes the top left and the panel moves down by its height and a gap.
INSTANTIATE_TEST_SUITE_P(Hud, CockpitBoxes,
	testing::Values(CockpitCase{"Wide", 1920, 1406.0f, 278.0f}, CockpitCase{"Narrow", 1000, 32.0f, 323.0f}),
	[](const testing::TestParamInfo<CockpitCase>& Info) { return std::string(Info.param.Name); });

struct BottomBoxCase
{
	const char* Name;
	bool Subtitles;
	bool Sound;
	bool Notice;
	float SubtitleY; // 0: no subtitle
	friend void PrintTo(const BottomBoxCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class BottomBoxes : public testing::TestWithParam<BottomBoxCase>
{
};

// Outside the cockpit the notice box stands 52s above the lower safe margin and the subtitle
// box 39s above it; subtitles show when asked for, and always when the sound is off.
TEST_P(BottomBoxes, StackTheSubtitleOverTheNoticeAboveTheLowerMargin)
{
	const BottomBoxCase& Case = GetParam();
	HarbourSession Game;
	Game.StoreSettings({"SafeMargin=10"});
	std::vector<std::string> Args = Resolution(1920, 1080);
	Args.push_back("-Culture=en");
	Args.push_back("-HarbourCheck=" + Game.CheckLog().string());
	ASSERT_TRUE(Game.Start(Args)) << Game.Engine().GetError();
	Game.Step();
	AHarbourPawn& Pawn = *Game.Pawn();
	// Changed only after the first frame, once the pawn exists; the next Step draws the result.
	FHarbourPawnInspector::Preferences(Pawn).Subtitles = Case.Subtitles;
	FHarbourPawnInspector::Preferences(Pawn).Sound = Case.Sound;
	FHarbourPawnInspector::CrewLine(Pawn) = 2;
	FHarbourPawnInspector::SubtitleTimer(Pawn) = 2.0f;
	if (Case.Notice)
	{
		FHarbourPawnInspector::NoticeText(Pawn) = TEXT("A notice");
		FHarbourPawnInspector::NoticeTimer(Pawn) = 5.0f;
	}
	Game.Step();

	// m = 0.1: left = 210 and the notice box's top at 0.9 x 1080 - 52 = 920.
	if (Case.Notice)
	{
		const FCanvasDrawItem* Notice = Game.FindText(TEXT("A notice"));
		ASSERT_NE(Notice, nullptr);
		EXPECT_FLOAT_EQ(Notice->X, 224.0f);
		EXPECT_FLOAT_EQ(Notice->Y, 926.0f);
	}
	const FCanvasDrawItem* Subtitle = Game.FindText(TEXT("[Crew acknowledges]"));
	if (Case.SubtitleY == 0.0f)
	{
		EXPECT_EQ(Subtitle, nullptr);
		return;
	}
	ASSERT_NE(Subtitle, nullptr);
	EXPECT_FLOAT_EQ(Subtitle->X, 224.0f);
	// Over a notice the box top is 920 - 39 = 881 and the text 6 below it, at 887. Without a
	// notice the subtitle takes the notice's own place, 920 + 6 = 926.
	EXPECT_FLOAT_EQ(Subtitle->Y, Case.SubtitleY);
	bool bBox = false;
	for (const FCanvasDrawItem& Item : Game.Engine().GetLastCanvasItems())
	{
		bBox |= Item.Kind == FCanvasDrawItem::EKind::Rect && Item.X == 210.0f && Item.Y == Case.SubtitleY - 6.0f
			&& Item.W == 510.0f && Item.H == 37.0f;
	}
	EXPECT_TRUE(bBox) << "the subtitle has its own 510 by 37 box";
}

INSTANTIATE_TEST_SUITE_P(Hud, BottomBoxes,
	testing::Values(BottomBoxCase{"SubtitleOverNotice", true, true, true, 887.0f},
		BottomBoxCase{"SubtitleAlone", true, true, false, 926.0f},
		BottomBoxCase{"SubtitlesOffHideIt", false, true, true, 0.0f},
		BottomBoxCase{"SoundOffShowsItAnyway", false, false, true, 887.0f}),
	[](const testing::TestParamInfo<BottomBoxCase>& Info) { return std::string(Info.param.Name); });
