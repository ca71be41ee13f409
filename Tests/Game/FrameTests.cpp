// The frame's order where it matters: shared keys in flight and in the menu, the notice
// countdown, the chase camera and the flight axes.
#include "HarbourSession.h"

#include "HarbourLabels.h"
#include "UnrealClient.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
using Inspector = FHarbourPawnInspector;

// A file that cannot be opened gives an empty string, so a search in the result fails with an
// empty message rather than an exception.
std::string SettingsText(const HarbourSession& Game)
{
	std::ifstream File(Game.SettingsFile());
	return std::string(std::istreambuf_iterator<char>(File), {});
}

class Frame : public testing::Test
{
protected:
	// One frame is stepped before the pawn is checked, and every test starts from that state, in
	// the menu. A failed ASSERT here keeps the test body from running.
	void SetUp() override
	{
		ASSERT_TRUE(Game.Start({"-Culture=en", "-HarbourCheck=" + Game.CheckLog().string()})) << Game.Engine().GetError();
		Game.Step();
		ASSERT_NE(Game.Pawn(), nullptr);
		ASSERT_TRUE(Inspector::Ready(*Game.Pawn()));
	}

	AHarbourPawn& Pawn() { return *Game.Pawn(); }
	UCameraComponent* Camera() { return Game.Component<UCameraComponent>(TEXT("HarbourCamera")); }

	HarbourSession Game;
};
}

TEST_F(Frame, ViewAndHoverKeysInOneFlyingFrameBothActAndAreSaved)
{
	// Stage 1 puts the route in flight. Left at its starting value the pawn is in the menu, where
	// the same two keys do nothing, as the next test shows.
	Inspector::RouteFlight(Pawn()).Stage = 1;
	Game.Press(EKeys::V);
	Game.Press(EKeys::H);
	Game.Step();

	EXPECT_EQ(Inspector::Preferences(Pawn()).Camera, 1);
	EXPECT_FALSE(Inspector::Preferences(Pawn()).AutoHover);
	// Both keys act in the frame, but the one notice left at its end is the hover's.
	EXPECT_TRUE(Inspector::NoticeText(Pawn()).Equals(TEXT("Manual flight"), ESearchCase::CaseSensitive));
	EXPECT_NEAR(Camera()->GetRelativeLocation().Z, 2000.0, 1e-6) << "the high view is applied";
	const std::string Saved = SettingsText(Game);
	EXPECT_NE(Saved.find("Camera=1"), std::string::npos) << Saved;
	EXPECT_NE(Saved.find("AutoHover=False"), std::string::npos) << Saved;
}

TEST_F(Frame, HoverAndViewKeysDoNothingInTheMenu)
{
	Game.Press(EKeys::H);
	Game.Press(EKeys::V);
	Game.Step();
	EXPECT_TRUE(Inspector::Preferences(Pawn()).AutoHover);
	EXPECT_EQ(Inspector::Preferences(Pawn()).Camera, 0);
	EXPECT_TRUE(Inspector::NoticeText(Pawn()).IsEmpty());
	// A settings file would show that a key had changed and saved something, even if the value had
	// been put back.
	EXPECT_FALSE(std::filesystem::exists(Game.SettingsFile()));
}

TEST_F(Frame, PracticeTakesNoRestartViewOrScreenshotKey)
{
	// Stage 2 is a paused route, left underneath the practice so that a restart by R would show as
	// a changed stage or a new save file.
	Inspector::RouteFlight(Pawn()).Stage = 2;
	Pawn().StartPractice();
	for (const FKey& Key : {EKeys::R, EKeys::V, EKeys::P})
	{
		Game.Tap(Key);
	}
	ASSERT_TRUE(Game.Shows(TEXT("[Esc / B]"))) << "still in practice";
	EXPECT_EQ(Inspector::RouteFlight(Pawn()).Stage, 2) << "the paused route is not restarted";
	EXPECT_FALSE(std::filesystem::exists(Game.Folder() / "HarbourCircuit.sav"));
	EXPECT_EQ(Inspector::Preferences(Pawn()).Camera, 0);
	EXPECT_FALSE(FScreenshotRequest::IsScreenshotRequested());
	EXPECT_FALSE(std::filesystem::exists(Game.SettingsFile()));
}

TEST_F(Frame, NoticeStandsStillWhilePausedAndRunsOtherwise)
{
	Inspector::RouteFlight(Pawn()).Stage = 2;
	Inspector::NoticeText(Pawn()) = TEXT("held");
	Inspector::NoticeTimer(Pawn()) = 0.5f;
	// Sixty frames are about one second, twice the time left on the notice, so a countdown that
	// ran during the pause would have cleared it.
	Game.Step(60);
	EXPECT_FLOAT_EQ(Inspector::NoticeTimer(Pawn()), 0.5f);
	EXPECT_TRUE(Game.Shows(TEXT("held")));

	Inspector::RouteFlight(Pawn()).Stage = 0;
	// 29 frames take 29 * 0.016666 = 0.483 s, just short of the 0.5 s on the timer. Two more make
	// 0.517 s, and the notice is gone.
	Game.Step(29);
	EXPECT_TRUE(Game.Shows(TEXT("held")));
	Game.Step(2);
	EXPECT_TRUE(Inspector::NoticeText(Pawn()).IsEmpty());
	EXPECT_FALSE(Game.Shows(TEXT("held")));
}

TEST_F(Frame, ChaseCameraEasesTowardsItsPitchOnlyInTheChaseView)
{
	Camera()->SetRelativeRotation(FRotator(-30.0, 21.0, 0.0));
	Game.Step();
	// The resting pitch is -14, so the gap from -30 is 16 degrees. One frame closes the gap times
	// the speed of 4 times the frame time, about 1.067 degrees, which gives -28.933.
	const double Eased = -30.0 + 16.0 * 4.0 * 0.016666;
	EXPECT_NEAR(Camera()->GetRelativeRotation().Pitch, Eased, 1e-3);
	EXPECT_NEAR(Camera()->GetRelativeRotation().Yaw, 21.0, 1e-9);

	// Camera 1 is the high view. Ten frames of easing would move the pitch by several degrees, so
	// an unchanged value shows that the easing is skipped.
	Inspector::Preferences(Pawn()).Camera = 1;
	Camera()->SetRelativeRotation(FRotator(-30.0, 0.0, 0.0));
	Game.Step(10);
	EXPECT_NEAR(Camera()->GetRelativeRotation().Pitch, -30.0, 1e-9);
}

TEST_F(Frame, ChaseCameraWithinATinyStepIsLeftAlone)
{
	// The gap to -14 is 0.015 degrees, for which an eased step would be about 0.001. The tolerance
	// of 1e-9 catches even that.
	Camera()->SetRelativeRotation(FRotator(-14.015, 21.0, 0.0));
	Game.Step();
	EXPECT_NEAR(Camera()->GetRelativeRotation().Pitch, -14.015, 1e-9);
}

// FromStop is the horizontal distance from the stop, Z the craft's own height coordinate and Pitch
// the angle the camera should settle at.
struct StormPitchCase
{
	const char* Name;
	double FromStop;
	double Z;
	double Pitch;
	friend void PrintTo(const StormPitchCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class StormChaseCamera : public Frame, public testing::WithParamInterface<StormPitchCase>
{
};

// During a storm rescue the chase camera looks further down the higher the helicopter hovers
// near the Moorings, where the passenger waits: at most 25 degrees more, fading out by 3600 units.
TEST_P(StormChaseCamera, LooksDownTowardsThePickupByHeightAndDistance)
{
	Inspector::ShowStorm(Pawn());
	const FVector Stop = Inspector::StopPositions(Pawn())[2];
	// A level unit vector from the stop towards the origin of the stop coordinates. Scaled by
	// FromStop, it puts the craft at exactly that distance from the stop.
	const FVector Towards = FVector(-Stop.X, -Stop.Y, 0.0).GetSafeNormal();
	Tervalon::Harbour::Flight& Craft = Inspector::Relief(Pawn()).Craft;
	// ShowStorm sets only the mode and the waiting passenger, so the craft has to be put in flight
	// and in place here.
	Craft.Stage = 1;
	Craft.X = Stop.X + Towards.X * GetParam().FromStop;
	Craft.Y = Stop.Y + Towards.Y * GetParam().FromStop;
	Craft.Z = GetParam().Z;
	// Each frame leaves about 0.933 of the gap, so after 180 frames even a gap of 25 degrees is
	// far below the tolerance of 0.05.
	Game.Step(180);
	EXPECT_NEAR(Camera()->GetRelativeRotation().Pitch, GetParam().Pitch, 0.05);
	EXPECT_NEAR(Camera()->GetRelativeRotation().Yaw, 21.0, 1e-9);
}

// The high case reaches the full 25 degrees, -14 - 25 = -39. The low one adds only 500 * 0.023 =
// 11.5, so -25.5. At 2500 units half of the 25 remains, giving -26.5, and at 4000 nothing is left.
INSTANTIATE_TEST_SUITE_P(Frame, StormChaseCamera,
	testing::Values(StormPitchCase{"HighOverThePickup", 0.0, 1000.0, -39.0},
		StormPitchCase{"LowOverThePickup", 0.0, 50.0, -14.0 - 500.0 * 0.023},
		StormPitchCase{"HalfwayIntoTheFade", 2500.0, 1000.0, -14.0 - 25.0 * 0.5},
		StormPitchCase{"BeyondTheFade", 4000.0, 1000.0, -14.0}),
	[](const testing::TestParamInfo<StormPitchCase>& Info) { return std::string(Info.param.Name); });

TEST_F(Frame, HomeAndWrappingMoveTheMenuCursor)
{
	// The cursor starts at 0, so Up wraps to the last entry, index 8, and Down from there returns
	// to 0.
	Game.Tap(EKeys::Up);
	EXPECT_EQ(Inspector::MenuIndex(Pawn()), 8);
	Game.Tap(EKeys::Down);
	EXPECT_EQ(Inspector::MenuIndex(Pawn()), 0);
	Game.Tap(EKeys::Down);
	Game.Tap(EKeys::Down);
	Game.Tap(EKeys::Down);
	Game.Tap(EKeys::Home);
	EXPECT_EQ(Inspector::MenuIndex(Pawn()), 0);
}

TEST_F(Frame, SettingsPageStepsWithEnterAndRightAndWrapsItsCursor)
{
	// Two steps down reach entry 2, which opens the settings page. The page has its own cursor,
	// starting at 0.
	Game.Tap(EKeys::Down);
	Game.Tap(EKeys::Down);
	Game.Tap(EKeys::Enter);
	EXPECT_TRUE(Game.Shows(TEXT(">  HUD Scale: 100%")));
	Game.Tap(EKeys::Up);
	EXPECT_EQ(Inspector::MenuIndex(Pawn()), 9);
	Game.Tap(EKeys::Home);
	EXPECT_EQ(Inspector::MenuIndex(Pawn()), 9) << "Home does nothing on the settings page";
	Game.Tap(EKeys::Down);
	// Both keys are pressed before the single step so that they land in the same frame, where the
	// step forward and the step back add up to nothing.
	Game.Press(EKeys::Enter);
	Game.Press(EKeys::Left);
	Game.Step();
	Game.Release(EKeys::Enter);
	Game.Release(EKeys::Left);
	EXPECT_EQ(Inspector::Preferences(Pawn()).HudPercent, 100) << "Enter with Left cancels out";
	for (int Press = 0; Press < 9; ++Press)
	{
		Game.Tap(EKeys::Right);
	}
	EXPECT_EQ(Inspector::Preferences(Pawn()).HudPercent, 135);
	EXPECT_TRUE(Game.Shows(TEXT("HUD Scale: 135%")));
	// The second row is an on/off value, so Enter and Left both flip it whatever their direction.
	Game.Tap(EKeys::Down);
	Game.Tap(EKeys::Enter);
	EXPECT_FALSE(Inspector::Preferences(Pawn()).Subtitles);
	Game.Tap(EKeys::Left);
	EXPECT_TRUE(Inspector::Preferences(Pawn()).Subtitles);
	Game.Tap(EKeys::Escape);
	// Leaving the page puts the cursor back on the entry that opened it, not on 0.
	EXPECT_EQ(Inspector::MenuIndex(Pawn()), 2);
}

struct AxesCase
{
	const char* Name;
	std::vector<FKey> Held;
	float StickX;
	float StickY;
	FVector Expected;
	friend void PrintTo(const AxesCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class FlightAxes : public Frame, public testing::WithParamInterface<AxesCase>
{
};

TEST_P(FlightAxes, SumKeysAndSticksWithoutClamping)
{
	for (const FKey& Key : GetParam().Held)
	{
		Game.Press(Key);
	}
	Game.Axis(EKeys::Gamepad_LeftX, GetParam().StickX);
	Game.Axis(EKeys::Gamepad_LeftY, GetParam().StickY);
	// The presses and stick values need a frame to reach the player's input. Only then are the
	// axes read, by a direct call.
	Game.Step();
	const FVector Axes = Pawn().FlightAxes(Game.Controller());
	EXPECT_NEAR(Axes.X, GetParam().Expected.X, 1e-6);
	EXPECT_NEAR(Axes.Y, GetParam().Expected.Y, 1e-6);
	EXPECT_NEAR(Axes.Z, GetParam().Expected.Z, 1e-6);
}

// X is forward, from W, S and the stick's Y; Y is right, from D, A and the stick's X; Z is up.
// Sources add without a limit, so W with a full stick gives 2, and A with the stick at -0.5 gives
// -1.5. The up keys count as one source, and a stick value of exactly 0.12 already counts while
// 0.1 does not.
INSTANTIATE_TEST_SUITE_P(Frame, FlightAxes,
	testing::Values(AxesCase{"KeyAndFullStickReachTwo", {EKeys::W}, 0.0f, 1.0f, FVector(2, 0, 0)},
		AxesCase{"StickBelowDeadZoneIsZero", {}, 0.1f, -0.1f, FVector(0, 0, 0)},
		AxesCase{"StickAtDeadZoneCounts", {}, 0.12f, -0.12f, FVector(-0.12f, 0.12f, 0)},
		AxesCase{"OppositeKeysCancel", {EKeys::W, EKeys::S, EKeys::D, EKeys::A}, 0.0f, 0.0f, FVector(0, 0, 0)},
		AxesCase{"UpAndDownCancel", {EKeys::E, EKeys::Q}, 0.0f, 0.0f, FVector(0, 0, 0)},
		AxesCase{"TwoUpKeysCountOnce", {EKeys::E, EKeys::Gamepad_RightShoulder}, 0.0f, 0.0f, FVector(0, 0, 1)},
		AxesCase{"LeftAndDown", {EKeys::A, EKeys::Gamepad_LeftShoulder}, -0.5f, 0.0f, FVector(0, -1.5f, -1)}),
	[](const testing::TestParamInfo<AxesCase>& Info) { return std::string(Info.param.Name); });
