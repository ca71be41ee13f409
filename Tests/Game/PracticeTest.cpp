// Flight practice on the real level: entry from both menus, lift, a steady hover counted in
// simulated steps, landing, the practice's own hover assist and the leave keys.
#include "FlightSession.h"

#include "Components/StaticMeshComponent.h"

using namespace HarbourFlightTests;

namespace
{
constexpr double PadDrop = 450.0;

class Practice : public FlightSession
{
protected:
	void EnterPractice()
	{
		Boot();
		Game.Step();
		Pawn->StartPractice();
		Game.Step();
		ASSERT_TRUE(Drawn(Label("PRACTICE_LIFT")));
	}

	// Height above the pad, from where the helicopter is drawn.
	double Height() const { return Pawn->GetActorLocation().Z - (Start.Z - PadDrop); }

	// Climbs until the hold step shows, then lets go with the assist on, so the hover is steady
	// from the next frame on.
	void ClimbAndSteady()
	{
		Game.Press(EKeys::E);
		ASSERT_GT(FramesUntil(Label("PRACTICE_HOLD"), 600), 0);
		Game.Release(EKeys::E);
		Tap(EKeys::H);
		ASSERT_TRUE(Drawn("[H / R3] " + Label("RELIEF_HOVER")));
	}

	bool InPractice() const { return Drawn("[Esc / B]"); }
};
}

TEST_F(Practice, LiftsHoldsTwoSecondsAndLandsOnThePad)
{
	EnterPractice();
	EXPECT_TRUE(Drawn("0.0 m     [Esc / B]"));
	EXPECT_DOUBLE_EQ(Height(), 0.0);

	Game.Press(EKeys::E);
	ASSERT_GT(FramesUntil(Label("PRACTICE_HOLD"), 600), 0);
	EXPECT_GE(Height(), 200.0);
	EXPECT_LT(Height(), 215.0) << "the hold step begins in the frame that passes two metres";
	Game.Release(EKeys::E);

	Tap(EKeys::H);
	// 240 steps of 1/120 s: two seconds of flight, 120 frames at 60 Hz counting the tap.
	const int Hover = 1 + FramesUntil(Label("PRACTICE_LAND"), 400);
	EXPECT_NEAR(Hover, 120, 1);

	Game.Press(EKeys::Q);
	EXPECT_GT(FramesUntil(Label("PRACTICE_COMPLETE"), 300), 0);
	Game.Release(EKeys::Q);
	EXPECT_DOUBLE_EQ(Height(), 0.0);
	EXPECT_TRUE(Drawn("0.0 m     [Esc / B]"));

	// Complete: the helicopter rests, its rotor stands still, and Enter takes it back.
	const double Blades = Game.Component<UStaticMeshComponent>(TEXT("MainRotorBlades"))->GetRelativeRotation().Yaw;
	Game.Step(10);
	EXPECT_DOUBLE_EQ(Game.Component<UStaticMeshComponent>(TEXT("MainRotorBlades"))->GetRelativeRotation().Yaw, Blades);
	Tap(EKeys::Enter);
	EXPECT_FALSE(InPractice());
	EXPECT_TRUE(Pawn->GetActorLocation().Equals(Start, 1e-6)) << "back at the harbour route's position";
}

TEST_F(Practice, UnsteadyHoverRestartsTheCount)
{
	EnterPractice();
	ClimbAndSteady();
	Game.Step(60);
	Tap(EKeys::W);
	// The count starts again after the push: another full two seconds.
	const int Hover = FramesUntil(Label("PRACTICE_LAND"), 400);
	EXPECT_NEAR(Hover, 120, 1);
}

TEST_F(Practice, LandingBeforeTheHoverCountsNothing)
{
	EnterPractice();
	Hold(EKeys::Q, 30);
	EXPECT_TRUE(Drawn(Label("PRACTICE_LIFT"))) << "descending on the pad in the lift step";

	ClimbAndSteady();
	Game.Press(EKeys::Q);
	Game.Step(60);
	EXPECT_DOUBLE_EQ(Height(), 0.0);
	EXPECT_TRUE(Drawn(Label("PRACTICE_HOLD"))) << "below 1.5 m the hold step stays, uncounted";
	Game.Release(EKeys::Q);
	Game.Step(200);
	EXPECT_TRUE(Drawn(Label("PRACTICE_HOLD")));
}

TEST_F(Practice, OwnHoverAssistIsNeitherSavedNorKept)
{
	EnterPractice();
	Tap(EKeys::H);
	EXPECT_TRUE(Drawn("[H / R3] " + Label("RELIEF_HOVER")));
	EXPECT_FALSE(DrawnAlone(Label("RELIEF_HOVER"))) << "no notice";
	EXPECT_FALSE(std::filesystem::exists(Game.SettingsFile())) << "the practice assist is not a setting";

	Tap(EKeys::Escape);
	Pawn->StartPractice();
	Game.Step();
	EXPECT_TRUE(Drawn("[H / R3] " + Label("RELIEF_MANUAL")));
}

struct LeaveCase
{
	const char* Name;
	FKey Key;
	bool bLeavesBeforeComplete;
	friend void PrintTo(const LeaveCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class PracticeLeave : public Practice, public testing::WithParamInterface<LeaveCase>
{
};

TEST_P(PracticeLeave, OnlyTheBackKeysLeaveBeforeCompletion)
{
	EnterPractice();
	Hold(EKeys::E, 20);
	const FVector InFlight = Pawn->GetActorLocation();
	Tap(GetParam().Key);
	EXPECT_EQ(!InPractice(), GetParam().bLeavesBeforeComplete);
	if (GetParam().bLeavesBeforeComplete)
	{
		EXPECT_TRUE(Pawn->GetActorLocation().Equals(Start, 1e-6));
		EXPECT_DOUBLE_EQ(Game.Component<UStaticMeshComponent>(TEXT("UtilityHelicopter"))->GetRelativeRotation().Pitch, 0.0);
	}
	else
	{
		EXPECT_GT(Pawn->GetActorLocation().Z, InFlight.Z - 1.0);
	}
}

INSTANTIATE_TEST_SUITE_P(Keys, PracticeLeave,
	testing::Values(LeaveCase{"Escape", EKeys::Escape, true}, LeaveCase{"PadRight", EKeys::Gamepad_FaceButton_Right, true},
		LeaveCase{"Enter", EKeys::Enter, false}, LeaveCase{"PadBottom", EKeys::Gamepad_FaceButton_Bottom, false}),
	CaseName());

struct EntryCase
{
	const char* Name;
	std::vector<std::string> Args;
	std::vector<FKey> Keys;
	friend void PrintTo(const EntryCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class PracticeEntry : public FlightSession, public testing::WithParamInterface<EntryCase>
{
};

TEST_P(PracticeEntry, MenuItemStartsOnThePadAndClearsTheNotice)
{
	Boot(GetParam().Args);
	Game.Step();
	Pawn->Notice(FString(TEXT("A notice before practice")));
	for (const FKey& Key : GetParam().Keys)
	{
		Tap(Key);
	}
	Tap(EKeys::Enter);
	EXPECT_TRUE(Drawn(Label("PRACTICE_LIFT")));
	EXPECT_FALSE(Drawn("A notice before practice"));
	EXPECT_DOUBLE_EQ(Pawn->GetActorLocation().Z, Start.Z - PadDrop);
}

INSTANTIATE_TEST_SUITE_P(Menus, PracticeEntry,
	testing::Values(EntryCase{"MainMenu", {}, {EKeys::Up, EKeys::Up, EKeys::Up}},
		EntryCase{"FestivalMenu", {"-HarbourFestival"}, {EKeys::Down}}),
	CaseName());
