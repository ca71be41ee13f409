// Relief mode on the real level, in process: entering under the profile lock, the storm
// scenery, a rescue flown to its pickup and delivery, the tow question, the end-of-shift
// decision, the festival result screen, and every refusal with its notice.
#include "FlightSession.h"

#include "HarbourReliefLock.h"
#include "HarbourReliefSave.h"

#include "Camera/CameraComponent.h"
#include "Components/DirectionalLightComponent.h"
#include "Components/ExponentialHeightFogComponent.h"
#include "Engine/DirectionalLight.h"
#include "Components/StaticMeshComponent.h"
#include "Misc/DateTime.h"

#include <fstream>

using namespace HarbourFlightTests;
using Tervalon::Harbour::Relief;

namespace
{
// Shared fixture for the relief tests. Expectations come from two sides: Stored() rereads the save
// file from disk, while Overlay(), Notice() and the scenery helpers read the running pawn and
// level. A test that checks both shows that a change was written as well as displayed.
class ReliefMode : public FlightSession
{
protected:
	// The normal and the festival profile live in separate files in the game folder, and every
	// helper below picks one through the same flag, with the normal profile as the default.
	std::filesystem::path SaveFile(bool bFestival = false) const
	{
		return Game.Folder() / (bFestival ? "HarbourFestival.sav" : "HarbourRelief.sav");
	}

	// Writes a profile with the game's own save routine, so the file is in the format the pawn
	// loads later. The ASSERT ends only this helper: a failed write marks the test as failed but
	// does not stop its body.
	void StoreBeforeBoot(const Relief& Profile, bool bFestival = false) const
	{
		ASSERT_TRUE(Tervalon::Harbour::SaveRelief(SaveFile(bFestival), SaveFile(bFestival).string() + ".setup.tmp", Profile));
	}

	// Reads the file afresh on each call, so call it again after every step that may save. A
	// failed load is recorded as a test failure, yet the profile is still returned and the test
	// goes on.
	Relief Stored(bool bFestival = false) const
	{
		Relief Profile;
		EXPECT_EQ(Tervalon::Harbour::LoadRelief(SaveFile(bFestival), Profile), Tervalon::Harbour::ReliefSaveLoaded);
		return Profile;
	}

	// A shift under way: active, no rescue, the craft in the air above the pad.
	static Relief Shift()
	{
		Relief Profile;
		Profile.Active = true;
		// Not zero and easy to recognise, so a test can tell that a resumed shift kept its id
		// instead of drawing a new one.
		Profile.UnitId = 77;
		Profile.Craft.Stage = 1;
		// The craft rests on the pad at Z -450, which puts this start 250 units above it.
		Profile.Craft.Z = -200.0;
		return Profile;
	}

	// The overlay lines in UTF-8, so they compare directly with Label() text and with the arrow,
	// cross and check mark literals. Tests address lines by index and tell the screens apart by
	// their length: 12 lines for a running shift, 7 for a rescue, 5 for the tow question.
	std::vector<std::string> Overlay() const
	{
		std::vector<std::string> Lines;
		for (const FString& Line : Pawn->ReliefMenu())
		{
			Lines.push_back(ToUtf8(Line));
		}
		return Lines;
	}

	std::string Notice() const { return ToUtf8(FHarbourPawnInspector::NoticeText(*Pawn)); }
	bool LockHeld() const { return FHarbourPawnInspector::ProfileLock(*Pawn).Held(); }
	bool MistShown() const { return Game.Component<UExponentialHeightFogComponent>(TEXT("RescueSeaMist"))->IsVisible(); }
	bool CargoShown() const { return Game.Component<UStaticMeshComponent>(TEXT("LighthouseSupplies"))->IsVisible(); }
	// Looks at the override flag alone, not at the gain colour, so changing the storm's tint
	// leaves these tests untouched.
	bool ColourGainOn() const
	{
		return Game.Component<UCameraComponent>(TEXT("HarbourCamera"))->PostProcessSettings.bOverride_ColorGain;
	}

	// Passengers are found by tag and counted only when not hidden, so actors that stay in the
	// level while hidden do not count.
	int PassengersShown() const
	{
		TArray<AActor*> Passengers;
		UGameplayStatics::GetAllActorsWithTag(Pawn, FName(TEXT("HarbourPassenger")), Passengers);
		int Shown = 0;
		for (AActor* Passenger : Passengers)
		{
			Shown += Passenger->IsHidden() ? 0 : 1;
		}
		return Shown;
	}

	// Returns -1 when the level has no directional light, which makes the first-entry test stop at
	// its check for a positive value.
	float SunIntensity() const
	{
		AActor* Sun = UGameplayStatics::GetActorOfClass(Pawn, ADirectionalLight::StaticClass());
		return Sun ? Sun->FindComponentByClass<UDirectionalLightComponent>()->Intensity : -1.0f;
	}

	// Position relative to the pawn's origin, the same coordinates the profile stores in Craft, so
	// a saved position and a flown one can be compared directly.
	FVector Craft() const { return Pawn->GetActorLocation() - FHarbourPawnInspector::Origin(*Pawn); }
	FVector StopAt(int Stop) const { return FHarbourPawnInspector::StopPositions(*Pawn)[Stop]; }

	// Lifts off the pad, flies along X and then Y at full stick, and sets down again.
	void FlyRescueTo(const FVector& Target)
	{
		// The climb comes first, and the start point is read only after it. Both legs are then
		// measured from that one point, since the X leg is not expected to change Y.
		Hold(EKeys::E, 6);
		const FVector From = Craft();
		Leg(Target.X - From.X, EKeys::W, EKeys::S);
		Leg(Target.Y - From.Y, EKeys::D, EKeys::A);
		// Twice as many frames down as up, so the craft is back on the ground before the handover
		// is tried.
		Hold(EKeys::Q, 12);
		Game.Step();
	}

private:
	// Flies one axis blind, turning a distance into a number of frames at full speed. Rounding to
	// whole frames leaves an error of up to half a frame of flight, far inside the 650 units
	// within which a handover is offered.
	void Leg(double Distance, const FKey& Plus, const FKey& Minus)
	{
		const int Frames = static_cast<int>(std::lround(std::fabs(Distance) / (FullSpeed * FrameSeconds)));
		// A distance that rounds to zero frames presses no key at all.
		if (Frames > 0)
		{
			Hold(Distance > 0.0 ? Plus : Minus, Frames);
		}
	}
};

// One row for each of the two relief modes: the profile it uses, the phase a first entry starts
// in, and the menu item the cursor should be on after leaving.
struct EntryCase
{
	const char* Name;
	bool bFestival;
	int32_t Phase;
	int MenuAfterLeaving;
};

const EntryCase Entries[] = {
	{"Relief", false, Relief::FirstRescue, 3},
	{"Festival", true, Relief::FestivalRescue, 4},
};

class FirstEntry : public ReliefMode, public testing::WithParamInterface<EntryCase>
{
};
}

TEST_P(FirstEntry, BeginsAStormRescueOnDiskUnderTheLockAndLeavingUndoesTheScenery)
{
	const EntryCase& Case = GetParam();
	Boot();
	Game.Step();
	// Proves that this really is a first entry: with a save already there, the pawn would resume
	// it.
	ASSERT_FALSE(std::filesystem::exists(SaveFile(Case.bFestival)));
	// Taken before entering, because the storm dims this light. The same value serves later to
	// check both the dimming and the return to normal.
	const float LevelSun = SunIntensity();
	ASSERT_GT(LevelSun, 0.0f);

	// The order period comes from the wall clock, which may roll over during the call. Reading it
	// on both sides gives a range that holds even then.
	const int64 PeriodBefore = FDateTime::UtcNow().ToUnixTimestamp() / Relief::OrderPeriodSeconds;
	Pawn->EnterRelief(Case.bFestival);
	const int64 PeriodAfter = FDateTime::UtcNow().ToUnixTimestamp() / Relief::OrderPeriodSeconds;
	const Relief Profile = Stored(Case.bFestival);
	EXPECT_TRUE(Profile.Active);
	EXPECT_EQ(Profile.Phase, Case.Phase);
	EXPECT_EQ(Profile.Rescue, Relief::PassengerWaiting);
	// Zero is not a valid outcome here, and the limit itself is excluded.
	EXPECT_GE(Profile.UnitId, 1u);
	EXPECT_LT(Profile.UnitId, Relief::UnitIdLimit);
	EXPECT_GE(Profile.OrderPeriod, PeriodBefore);
	EXPECT_LE(Profile.OrderPeriod, PeriodAfter);
	// Entering one mode must not create the other mode's file.
	EXPECT_FALSE(std::filesystem::exists(SaveFile(!Case.bFestival)));
	EXPECT_TRUE(LockHeld());
	{
		// A second game window opens the lock file on its own and must be turned away.
		Tervalon::Harbour::ReliefWriter OtherWindow;
		EXPECT_FALSE(OtherWindow.Acquire(SaveFile(Case.bFestival).string() + ".lock"));
	}
	EXPECT_TRUE(MistShown());
	EXPECT_TRUE(ColourGainOn());
	// The storm scales the level's own sun to 24 percent, so a level lit at 10 would show 2.4.
	EXPECT_FLOAT_EQ(SunIntensity(), 0.24f * LevelSun);
	EXPECT_GT(PassengersShown(), 0);
	EXPECT_FALSE(CargoShown());
	EXPECT_NEAR(Craft().Z, -450.0, 1e-6);
	EXPECT_EQ(Overlay().at(0), Label("RELIEF_RESCUE_PICKUP"));
	EXPECT_EQ(Overlay().at(4), Label("PRACTICE_LIFT"));
	EXPECT_EQ(Notice(), Label("RELIEF_RESCUE_PICKUP")) << "the crew line of a waiting passenger";

	Pawn->LeaveRelief();
	EXPECT_FALSE(LockHeld());
	// Held() reports only the pawn's own view. Taking the lock from a second writer shows that the
	// file lock itself has been given up.
	Tervalon::Harbour::ReliefWriter OtherWindow;
	EXPECT_TRUE(OtherWindow.Acquire(SaveFile(Case.bFestival).string() + ".lock"));
	OtherWindow.Release();
	EXPECT_FALSE(MistShown());
	EXPECT_FALSE(ColourGainOn());
	// The sun must return to the measured level value, which would not happen if leaving divided
	// or scaled from a wrong base.
	EXPECT_FLOAT_EQ(SunIntensity(), LevelSun);
	EXPECT_EQ(PassengersShown(), 0);
	EXPECT_EQ(FHarbourPawnInspector::MenuIndex(*Pawn), Case.MenuAfterLeaving);
}

INSTANTIATE_TEST_SUITE_P(Relief, FirstEntry, testing::ValuesIn(Entries), CaseName());

TEST_F(ReliefMode, ResumesAnActiveShiftWhereItWasSavedAndKeepsItsUnitId)
{
	Relief Saved = Shift();
	Saved.Craft.X = 1000.0;
	Saved.Craft.Y = 2000.0;
	// Ten seconds already used of a first stage lasting 15 minutes, which is why the clock below
	// must read 14:50.
	Saved.ShiftTicks = 10 * Relief::TicksPerSecond;
	StoreBeforeBoot(Saved);
	Boot();
	Game.Step();

	// No frame is stepped after this call, so the position is compared before any flight could
	// move the craft and the clock has not run on.
	Pawn->EnterRelief(false);
	EXPECT_EQ(Stored().UnitId, 77u);
	EXPECT_EQ(Stored().Phase, Relief::TimedShift);
	EXPECT_NEAR((Craft() - FVector(1000.0, 2000.0, -200.0)).Size(), 0.0, 1e-6);
	EXPECT_TRUE(CargoShown());
	EXPECT_FALSE(MistShown());
	EXPECT_EQ(Notice(), Label("CREW_HARBOUR"));
	const std::vector<std::string> Lines = Overlay();
	ASSERT_EQ(Lines.size(), 12u);
	EXPECT_EQ(Lines[0], Label("RELIEF_SHIFT") + "  14:50");
	EXPECT_EQ(Lines[6], "[T] " + Label("RELIEF_RESCUE"));
}

// Plays the whole rescue with keys alone: fly to the moorings, take the passenger aboard, fly to
// the waterfront, hand over. The file is checked after each handover, so both steps must save at
// once and not wait for the autosave.
TEST_F(ReliefMode, RescueFlownToItsPickupAndDeliveryEarnsTheDoubleCredit)
{
	Boot();
	Game.Step();
	Pawn->EnterRelief(false);

	FlyRescueTo(StopAt(Relief::Moorings));
	EXPECT_EQ(Overlay().at(4), "[Space / A] " + Label("RELIEF_HANDOVER"));
	Tap(EKeys::SpaceBar);
	EXPECT_EQ(Stored().Rescue, Relief::PassengerAboard);
	// The passenger disappears from the quay on boarding while the mist stays, because the storm
	// lasts until delivery.
	EXPECT_EQ(PassengersShown(), 0);
	EXPECT_TRUE(MistShown());
	EXPECT_EQ(Overlay().at(0), Label("RELIEF_RESCUE_SHELTER"));
	EXPECT_EQ(Notice(), Label("RELIEF_RESCUE_SHELTER"));

	FlyRescueTo(StopAt(Relief::Waterfront));
	Tap(EKeys::SpaceBar);
	const Relief Delivered = Stored();
	EXPECT_EQ(Delivered.Rescue, Relief::NoRescue);
	EXPECT_EQ(Delivered.Phase, Relief::TimedShift);
	// The reward goes to Pending and Banked stays at zero; it is paid into the bank when the shift
	// is settled. The delivery also moves the route on by one stop and counts as one order.
	EXPECT_EQ(Delivered.Pending, 200);
	EXPECT_EQ(Delivered.Banked, 0);
	EXPECT_EQ(Delivered.RouteIndex, 1);
	EXPECT_EQ(Delivered.OrderCount, 1);
	EXPECT_FALSE(MistShown());
	EXPECT_TRUE(CargoShown());
	EXPECT_EQ(Notice(), Label("CREW_SAFE_ASHORE"));

	Tap(EKeys::Escape);
	EXPECT_FALSE(LockHeld());
	// Leaving with Escape keeps the credit pending. That differs from a tow, which settles the
	// shift and gives part of it up.
	EXPECT_EQ(Stored().Pending, 200);
}

// A craft position given relative to its target: UnitsShort is the distance before the moorings
// along X, Height the distance above the pad level of -450.
struct RescueActionCase
{
	const char* Name;
	double UnitsShort;
	double Height;
	bool bNavigator;
	std::string Action;
};

TEST_F(ReliefMode, TheRescueOverlaysNextActionFollowsTheDistanceAndTheHeightAboveThePad)
{
	Boot();
	Game.Step();
	Pawn->EnterRelief(false);
	// The rows sit on both sides of the limits. At 650 units the target is within reach and at 651
	// it is not; 40 units above the pad counts as landed and 81 as hovering. A navigator gets the
	// same handover line with a different key hint.
	const RescueActionCase Cases[] = {
		{"on the pad far away", 651.0, 0.0, false, Label("PRACTICE_LIFT")},
		{"airborne far away", 651.0, 200.0, false, "[Space / A] " + Label("RELIEF_HANDOVER")},
		{"hovering within reach", 650.0, 81.0, false, Label("PRACTICE_LAND")},
		{"landed at the edge of reach", 650.0, 0.0, false, "[Space / A] " + Label("RELIEF_HANDOVER")},
		{"landed gently as navigator", 100.0, 40.0, true, "[J / D\u2192] " + Label("RELIEF_HANDOVER")},
	};
	// A reference to the pawn's live profile, so each case changes what the overlay reads without
	// a save or a frame that would move the craft.
	Relief& Profile = FHarbourPawnInspector::Relief(*Pawn);
	ASSERT_EQ(Profile.Rescue, Relief::PassengerWaiting);
	for (const RescueActionCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Starts each case from a default craft, so that nothing set for the case before it
		// carries over.
		Profile.Craft = Relief{}.Craft;
		Profile.Craft.X = StopAt(Relief::Moorings).X - Case.UnitsShort;
		Profile.Craft.Y = StopAt(Relief::Moorings).Y;
		Profile.Craft.Z = -450.0 + Case.Height;
		Profile.Navigator = Case.bNavigator;
		const std::vector<std::string> Lines = Overlay();
		ASSERT_EQ(Lines.size(), 7u);
		EXPECT_EQ(Lines[4], Case.Action);
	}
}

TEST_F(ReliefMode, TheTowQuestionDuringARescueShowsTheShiftHeaderAndTheQuestion)
{
	Boot();
	Game.Step();
	Pawn->EnterRelief(false);
	Tap(EKeys::BackSpace);
	const std::vector<std::string> Lines = Overlay();
	// The question replaces the seven rescue lines with the shorter shift header, so its text is
	// at index 4, where the rescue overlay has its next action.
	ASSERT_EQ(Lines.size(), 5u);
	EXPECT_EQ(Lines[0], Label("RELIEF_SHIFT") + "  15:00");
	EXPECT_EQ(Lines[4], Label("RELIEF_TOW") + "    [Enter] \u2713    [Esc] \u00D7");
}

TEST_F(ReliefMode, AHandoverAwayFromTheTargetIsRefusedAndChangesNothing)
{
	Boot();
	Game.Step();
	Pawn->EnterRelief(false);
	// The craft is lifted off the start pad but not flown anywhere, so it is both airborne and far
	// from the passenger when the handover is pressed.
	Hold(EKeys::E, 6);
	Tap(EKeys::SpaceBar);
	EXPECT_EQ(Stored().Rescue, Relief::PassengerWaiting);
	EXPECT_TRUE(LockHeld());

	// The refused handover does not end the frame: the save key pressed with it still saves.
	Game.Press(EKeys::SpaceBar);
	Game.Press(EKeys::F9);
	Game.Step();
	Game.Release(EKeys::SpaceBar);
	Game.Release(EKeys::F9);
	EXPECT_EQ(Notice(), Label("RELIEF_SAVE") + "  \u2713");
	EXPECT_EQ(Stored().Rescue, Relief::PassengerWaiting);
}

TEST_F(ReliefMode, TheTowQuestionClosesOnEscapeAndOnConfirmBanksFortyPercent)
{
	Relief Saved = Shift();
	// A tow banks 40 percent: of these 500 credits, 200 reach the bank and the other 300 are lost,
	// since Pending is cleared too.
	Saved.Pending = 500;
	StoreBeforeBoot(Saved);
	Boot();
	Game.Step();
	Pawn->EnterRelief(false);

	Tap(EKeys::BackSpace);
	ASSERT_EQ(Overlay().size(), 5u);
	EXPECT_EQ(Overlay()[4], Label("RELIEF_TOW") + "    [Enter] \u2713    [Esc] \u00D7");
	// While the question is up, Escape answers it and nothing more. The lock is still held and the
	// 12 shift lines are back, whereas Escape without a question leaves the mode.
	Tap(EKeys::Escape);
	EXPECT_TRUE(LockHeld());
	EXPECT_EQ(Overlay().size(), 12u);

	Tap(EKeys::BackSpace);
	Tap(EKeys::Enter);
	EXPECT_FALSE(LockHeld());
	const Relief Settled = Stored();
	EXPECT_FALSE(Settled.Active);
	EXPECT_EQ(Settled.Banked, 200);
	EXPECT_EQ(Settled.Pending, 0);
	EXPECT_EQ(Notice(), Label("RELIEF_BANK") + "  200");
}

TEST_F(ReliefMode, AtTheDecisionTheShiftExtendsUntilTheLastStageAndThenBanks)
{
	Relief Saved = Shift();
	Saved.Pending = 300;
	// Exactly at the end of the first stage, so the pawn resumes straight into the decision
	// without any flying.
	Saved.ShiftTicks = Relief::StageEnds[0] * Relief::TicksPerSecond;
	StoreBeforeBoot(Saved);
	Boot();
	Game.Step();
	Pawn->EnterRelief(false);

	std::vector<std::string> Lines = Overlay();
	// Six lines while an extension is on offer, five at the last stage, where the extend line is
	// dropped.
	ASSERT_EQ(Lines.size(), 6u);
	EXPECT_EQ(Lines[0], Label("RELIEF_SHIFT") + "  00:00");
	EXPECT_EQ(Lines[5], "[C] " + Label("RELIEF_EXTEND"));
	Tap(EKeys::C);
	// Extending moves to stage 1, which adds two minutes to the clock and raises the pay
	// multiplier to 1.35.
	EXPECT_EQ(Stored().ShiftStage, 1);
	EXPECT_EQ(Overlay()[0], Label("RELIEF_SHIFT") + "  02:00");
	EXPECT_NE(Overlay()[1].find("\u00D71.35"), std::string::npos);

	// Jumps to the end of the last stage by editing a copy of the stored profile. StoreRelief both
	// saves it and makes it current, so the next overlay already shows it.
	Relief Last = Stored();
	Last.ShiftStage = 3;
	Last.ShiftTicks = Relief::StageEnds[3] * Relief::TicksPerSecond;
	ASSERT_TRUE(Pawn->StoreRelief(Last));
	EXPECT_EQ(Overlay().size(), 5u);
	// With no stage left, the extend key must be ignored and leave the stage at 3.
	Tap(EKeys::C);
	EXPECT_EQ(Stored().ShiftStage, 3);

	Tap(EKeys::Enter);
	EXPECT_FALSE(LockHeld());
	// Banking at the decision pays out all 300 pending credits, unlike the 40 percent of a tow.
	EXPECT_EQ(Stored().Banked, 300);
	EXPECT_FALSE(Stored().Active);
}

TEST_F(ReliefMode, TheShiftClockRunningOutStoresTheDecisionAtOnce)
{
	Relief Saved = Shift();
	// One tick before the end. The clock rounds up, so a fraction of a second still reads 00:01
	// and 00:00 appears only at the decision.
	Saved.ShiftTicks = Relief::StageEnds[0] * Relief::TicksPerSecond - 1;
	StoreBeforeBoot(Saved);
	Boot();
	Game.Step();
	Pawn->EnterRelief(false);
	EXPECT_EQ(Overlay()[0], Label("RELIEF_SHIFT") + "  00:01");

	Game.Step();
	// A single frame must reach the decision and write it, long before the autosave would be due.
	EXPECT_TRUE(Stored().AtDecision());
	// At the decision the stick has no effect: X is still where the shift started.
	Hold(EKeys::W, 10);
	EXPECT_NEAR(Craft().X, 0.0, 1e-6);
}

TEST_F(ReliefMode, SaveKeyStoresTheFlightAndSaysSo)
{
	StoreBeforeBoot(Shift());
	Boot();
	Game.Step();
	Pawn->EnterRelief(false);
	Hold(EKeys::W, 20);
	Tap(EKeys::F9);
	// The shift starts at X 0, so any value above 500 can only come from the flight; the exact
	// distance does not matter here.
	EXPECT_GT(Stored().Craft.X, 500.0);
	EXPECT_EQ(Notice(), Label("RELIEF_SAVE") + "  \u2713");
}

TEST_F(ReliefMode, AutosaveStoresTheFlightOnceFifteenSecondsHavePassed)
{
	StoreBeforeBoot(Shift());
	Boot();
	Game.Step();
	Pawn->EnterRelief(false);
	Hold(EKeys::W, 20);
	// Together with the 20 frames flown above, this stops about ten frames short of fifteen
	// seconds. The 20 frames stepped after the first check then carry it past the mark.
	const int FramesBefore = static_cast<int>(15.0 / FrameSeconds) - 30;
	Game.Step(FramesBefore);
	// The craft has moved, but the file still holds the old position because nothing has saved it
	// yet.
	EXPECT_EQ(Stored().Craft.X, 0.0);
	Game.Step(20);
	EXPECT_GT(Stored().Craft.X, 500.0);
}

TEST_F(ReliefMode, AFinishedFestivalReliefReopensItsResultScreenAndRestartsOnConfirm)
{
	// Not active and in the RescueDone phase, with credit in the bank: the state in which entering
	// shows the result rather than a new rescue.
	Relief Done;
	Done.Phase = Relief::RescueDone;
	Done.Banked = 400;
	Done.UnitId = 5;
	StoreBeforeBoot(Done, true);
	Boot();
	Game.Step();

	Pawn->EnterRelief(true);
	// Opening the result must not start anything by itself; the phase changes only after the
	// confirm below.
	EXPECT_EQ(Stored(true).Phase, Relief::RescueDone);
	const std::vector<std::string> Lines = Overlay();
	ASSERT_EQ(Lines.size(), 5u);
	EXPECT_EQ(Lines[1], Label("RELIEF_BANK") + "  400");
	EXPECT_EQ(Lines[3], Label("RELIEF_STORE_PENDING"));
	EXPECT_EQ(Notice(), Label("CREW_SAFE_ASHORE"));

	Tap(EKeys::Enter);
	const Relief Restarted = Stored(true);
	EXPECT_EQ(Restarted.Phase, Relief::FestivalRescue);
	EXPECT_EQ(Restarted.Rescue, Relief::PassengerWaiting);
	// The new rescue keeps the credit that was banked before.
	EXPECT_EQ(Restarted.Banked, 400);
	EXPECT_TRUE(MistShown());
	EXPECT_EQ(Notice(), Label("RELIEF_RESCUE_PICKUP"));
}

TEST_F(ReliefMode, ADamagedSaveIsRefusedWithItsNoticeAndLeftAsItWas)
{
	Boot();
	Game.Step();
	const std::string Damaged = "TVHR not a relief";
	// Written after booting, so the damaged file is met on entering. The stream is a temporary
	// that closes at the end of the statement, so the bytes are on disk before the pawn reads
	// them.
	std::ofstream(SaveFile(), std::ios::binary) << Damaged;

	Pawn->EnterRelief(false);
	EXPECT_EQ(Notice(), Label("RELIEF_SAVE_ERROR"));
	EXPECT_FALSE(LockHeld());
	EXPECT_FALSE(MistShown());
	EXPECT_FALSE(FHarbourPawnInspector::ReliefSaveUsable(*Pawn));
	// Once a load has failed, storing is refused as well. Otherwise a fresh profile would
	// overwrite the damaged file, which the byte comparison below rules out.
	EXPECT_FALSE(Pawn->StoreRelief(Relief{}));
	EXPECT_EQ(ReadBytes(SaveFile()), Damaged);
	// The menu has stayed open: a key still moves its cursor rather than flying.
	const int Before = FHarbourPawnInspector::MenuIndex(*Pawn);
	Tap(EKeys::Down);
	EXPECT_NE(FHarbourPawnInspector::MenuIndex(*Pawn), Before);
}

TEST_F(ReliefMode, AProfileLockedElsewhereIsRefusedUntilItIsFreed)
{
	Boot();
	Game.Step();
	Tervalon::Harbour::ReliefWriter OtherWindow;
	ASSERT_TRUE(OtherWindow.Acquire(SaveFile().string() + ".lock"));

	Pawn->EnterRelief(false);
	EXPECT_EQ(Notice(), Label("RELIEF_PROFILE_BUSY"));
	// A refused entry must not create a save: the file belongs to whoever holds the lock.
	EXPECT_FALSE(std::filesystem::exists(SaveFile()));
	EXPECT_FALSE(MistShown());

	OtherWindow.Release();
	// The same pawn can try again as soon as the lock is free, with no restart needed.
	Pawn->EnterRelief(false);
	EXPECT_TRUE(LockHeld());
	EXPECT_TRUE(std::filesystem::exists(SaveFile()));
}

TEST_F(ReliefMode, AChangeThatCannotBeStoredIsNotAdopted)
{
	StoreBeforeBoot(Shift());
	Boot();
	Game.Step();
	Pawn->EnterRelief(false);
	const std::string Before = ReadBytes(SaveFile());
	const std::vector<std::string> LinesBefore = Overlay();

	Relief Broken = Shift();
	// Two equal stops in a row break the route rule, so the save is refused. The pending 900 makes
	// a wrongly adopted profile visible, because the overlay shows that amount.
	Broken.Route = {0, 0};
	Broken.Pending = 900;
	EXPECT_FALSE(Pawn->StoreRelief(Broken));
	EXPECT_EQ(Notice(), Label("RELIEF_SAVE_ERROR"));
	EXPECT_EQ(ReadBytes(SaveFile()), Before);
	EXPECT_EQ(Overlay(), LinesBefore);
}

TEST_F(ReliefMode, TheShiftOverlayReadsTheStagesClockAndPayMultiplier)
{
	StoreBeforeBoot(Shift());
	Boot();
	Game.Step();
	Pawn->EnterRelief(false);
	const char* const Multipliers[4] = {"\u00D71.00", "\u00D71.35", "\u00D71.75", "\u00D72.25"};
	const char* const Clocks[4] = {"15:00", "02:00", "02:00", "03:00"};
	for (int Stage = 0; Stage < 4; ++Stage)
	{
		SCOPED_TRACE(Stage);
		Relief Profile = Shift();
		Profile.ShiftStage = Stage;
		// Each later stage starts where the one before it ended, so the clock shows the full
		// length of the stage: two, two and three minutes after the first fifteen.
		Profile.ShiftTicks = Stage == 0 ? 0 : Relief::StageEnds[static_cast<size_t>(Stage - 1)] * Relief::TicksPerSecond;
		ASSERT_TRUE(Pawn->StoreRelief(Profile));
		const std::vector<std::string> Lines = Overlay();
		EXPECT_EQ(Lines[0], Label("RELIEF_SHIFT") + "  " + Clocks[Stage]);
		EXPECT_EQ(Lines[1], Label("RELIEF_PENDING") + "  0   " + Multipliers[Stage]);
	}
}

TEST_F(ReliefMode, TheOrderLineCountsOnlyTheCurrentPeriod)
{
	StoreBeforeBoot(Shift());
	Boot();
	Game.Step();
	Pawn->EnterRelief(false);
	const auto PeriodNow = [] { return FDateTime::UtcNow().ToUnixTimestamp() / Relief::OrderPeriodSeconds; };
	// The same count of 7 is stored twice. Dated in the current period it is shown as 7; dated one
	// period back it reads 0.
	for (const auto& [PeriodsBack, Shown] : {std::pair{0, "7"}, std::pair{1, "0"}})
	{
		SCOPED_TRACE(PeriodsBack);
		int64 Period = 0;
		std::string Line;
		// The clock is read on both sides of the overlay: a period that rolls over in between is
		// simply taken again.
		do
		{
			Period = PeriodNow();
			Relief Profile = Shift();
			Profile.OrderPeriod = Period - PeriodsBack;
			Profile.OrderCount = 7;
			ASSERT_TRUE(Pawn->StoreRelief(Profile));
			Line = Overlay().at(3);
		} while (Period != PeriodNow());
		// The order target cycles with the period through 24, 36 and 48: a period with remainder 2
		// gives 2 * 12 + 24 = 48.
		EXPECT_EQ(Line, "[O] " + Label("RELIEF_ORDER") + "  " + Shown + " / " + std::to_string(Period % 3 * 12 + 24));
	}
}

TEST_F(ReliefMode, TowingTheFestivalRescueShowsTheNormalProfilesBankAndTheNextEntryBeginsAgain)
{
	Relief Normal;
	// Different from the festival bank, which stays at 0, so the notice after the tow shows which
	// of the two profiles it was read from.
	Normal.Banked = 900;
	Normal.UnitId = 9;
	StoreBeforeBoot(Normal);
	Boot();
	Game.Step();

	Pawn->EnterRelief(true);
	ASSERT_EQ(Stored(true).Phase, Relief::FestivalRescue);
	Tap(EKeys::BackSpace);
	Tap(EKeys::Enter);
	EXPECT_FALSE(LockHeld());
	EXPECT_FALSE(Stored(true).Active);
	EXPECT_EQ(Stored(true).Banked, 0);
	EXPECT_EQ(Notice(), Label("RELIEF_BANK") + "  900");
	EXPECT_EQ(FHarbourPawnInspector::MenuIndex(*Pawn), 4);

	// Towing cleared Active but is no finished rescue, so entering again starts a new rescue
	// instead of the result screen.
	Pawn->EnterRelief(true);
	EXPECT_EQ(Stored(true).Phase, Relief::FestivalRescue);
	EXPECT_EQ(Stored(true).Rescue, Relief::PassengerWaiting);
	EXPECT_EQ(Stored().Banked, 900) << "the normal profile is left as it was";
}

TEST_F(ReliefMode, TheApproachLinePlaysOnceWithinReachAndNeverForTheNavigator)
{
	StoreBeforeBoot(Shift());
	Boot();
	Game.Step();
	Pawn->EnterRelief(false);
	for (const bool bNavigator : {false, true})
	{
		SCOPED_TRACE(bNavigator);
		// Exactly 1500 units short of the Waterfront, the first stop of the route.
		Relief Near = Shift();
		Near.Craft.X = StopAt(Relief::Waterfront).X - 1500.0;
		Near.Craft.Y = StopAt(Relief::Waterfront).Y;
		Near.Navigator = bNavigator;
		ASSERT_TRUE(Pawn->StoreRelief(Near));
		// Entering again starts with no approach announced, as every new target does.
		Pawn->LeaveRelief();
		Pawn->EnterRelief(false);
		// Entering posts the same crew line by itself. Without clearing it, the check after the
		// step would pass even if no approach line had been played.
		FHarbourPawnInspector::NoticeText(*Pawn).Empty();
		Game.Step();
		EXPECT_EQ(Notice(), bNavigator ? "" : Label("CREW_HARBOUR"));
		// Cleared again, so that a line repeated in the second frame would show up.
		FHarbourPawnInspector::NoticeText(*Pawn).Empty();
		Game.Step();
		EXPECT_EQ(Notice(), "") << "once per target";
	}
}

TEST_F(ReliefMode, LeavingStaysInReliefModeWhenTheProfileCannotBeSaved)
{
	StoreBeforeBoot(Shift());
	Boot();
	Game.Step();
	Pawn->EnterRelief(false);
	// A folder where the save file was: every replacement of the file fails from now on.
	std::filesystem::remove(SaveFile());
	std::filesystem::create_directory(SaveFile());

	Tap(EKeys::F9);
	EXPECT_EQ(Notice(), Label("RELIEF_SAVE_ERROR")) << "no check mark for a save that failed";
	// Escape saves before it leaves. When that save fails, the mode, the lock and the overlay all
	// stay, so the flight is not lost.
	Tap(EKeys::Escape);
	EXPECT_EQ(Notice(), Label("RELIEF_SAVE_ERROR"));
	EXPECT_TRUE(LockHeld());
	EXPECT_EQ(Overlay().size(), 12u) << "the shift overlay is still up";
	Tap(EKeys::N);
	EXPECT_EQ(Overlay()[7], "[N] " + Label("RELIEF_NAVIGATOR") + " [ ]") << "an unsaved toggle is not adopted";

	// With the stick forward: an unsaved toggle ends the frame before the flight, an unsaved
	// rescue request does not.
	for (const auto& [Key, bFlies] : {std::pair{EKeys::N, false}, std::pair{EKeys::T, true}})
	{
		SCOPED_TRACE(ToUtf8(Key.ToString()));
		// Measured anew for each key, since the T round really moves the craft.
		const double Before = Craft().X;
		Game.Press(EKeys::W);
		Game.Press(Key);
		Game.Step();
		Game.Release(Key);
		Game.Release(EKeys::W);
		// True for T and false for N: the refused rescue request lets the frame go on to the
		// flight, the refused toggle does not.
		EXPECT_EQ(Craft().X > Before, bFlies);
		EXPECT_EQ(Overlay()[6], "[T] " + Label("RELIEF_RESCUE"));
		EXPECT_EQ(Overlay()[7], "[N] " + Label("RELIEF_NAVIGATOR") + " [ ]");
	}
}

TEST_F(ReliefMode, TheRouteEditorOverlayNamesTheStopsAndHintsWhileTheRouteIsEmpty)
{
	Boot();
	Game.Step();
	// Five steps down from the top of the menu, where the cursor is after booting, reach the route
	// editor.
	for (int Item = 0; Item < 5; ++Item)
	{
		Tap(EKeys::Down);
	}
	Tap(EKeys::Enter);
	const std::vector<std::string> Lines = Overlay();
	ASSERT_EQ(Lines.size(), 7u);
	EXPECT_EQ(Lines[0], Label("RELIEF_ROUTE"));
	EXPECT_EQ(Lines[1], "[1] " + Label("HARBOUR_WATERFRONT"));
	EXPECT_EQ(Lines[3], "[3] " + Label("HARBOUR_MOORINGS"));
	EXPECT_EQ(Lines[4], Label("RELIEF_ROUTE_HINT"));
	EXPECT_EQ(Lines[5], "[Backspace]  \u2190      [Enter]  \u2713      [Esc]  \u00D7");

	// The stop that comes first is also last here, which the route rule would refuse on applying.
	// The overlay still shows it, since the rule is not enforced while composing.
	for (const FKey& Key : {EKeys::One, EKeys::Three, EKeys::Two, EKeys::One})
	{
		Tap(Key);
	}
	EXPECT_EQ(Overlay().at(4), " 1 3 2 1");
}
