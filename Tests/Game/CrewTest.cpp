// Crew lines, the rotor and the cockpit needles on the real level: when the rotor turns and
// sounds, how it steps back under a crew voice, the subtitle rule with sound off, the needles'
// angles and the airframe tilt.
#include "FlightSession.h"

#include "Components/StaticMeshComponent.h"

#include <functional>
#include <limits>

using namespace HarbourFlightTests;

namespace
{
// Sets up the pawn's mode, settings or flight on the real level, steps a known number of frames,
// and reads the result from the named audio and mesh components and the drawn text. The Crew
// fixture finds those components, and the parameterised fixtures built on it run one rule over a
// table of cases. Expected angles and times are worked out from the frame length, so the checks
// depend on the exact number of frames stepped. Settings written with StoreSettings have to be
// stored before Boot.
constexpr double RotorDegreesPerFrame = 2070.0 * FrameSeconds;

class Crew : public FlightSession
{
protected:
	UAudioComponent* Rotor() const { return Game.Component<UAudioComponent>(TEXT("UtilityRotor")); }
	double BladeAngle() const { return Game.Component<UStaticMeshComponent>(TEXT("MainRotorBlades"))->GetRelativeRotation().Yaw; }
	double NeedleRoll(const TCHAR* Name) const { return Game.Component<UStaticMeshComponent>(Name)->GetRelativeRotation().Roll; }
	Tervalon::Harbour::Flight& Route() { return FHarbourPawnInspector::RouteFlight(*Pawn); }

	// Flies the route without a crew line, so the rotor runs at its full level.
	void FlyQuietly()
	{
		// Setting the stage directly skips the Enter key, which would start CREW_HARBOUR and hold
		// the rotor at its lower level. The 20 frames, a third of a second, outlast the
		// quarter-second fade in.
		Route().Stage = 1;
		Game.Step(20);
	}
};

struct AirborneCase
{
	const char* Name;
	std::function<void(AHarbourPawn&)> Enter;
	bool bAirborne;
	friend void PrintTo(const AirborneCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class RotorAirborne : public Crew, public testing::WithParamInterface<AirborneCase>
{
};
}

TEST_P(RotorAirborne, SpinsAndSoundsOnlyWhileAirborne)
{
	Boot();
	Game.Step();
	GetParam().Enter(*Pawn);
	Game.Step(2);
	const double Before = BladeAngle();
	Game.Step(30);
	// At 60 frames a second the blades turn 34.5 degrees a frame, so 30 frames add 1035 degrees,
	// which is 315 after whole turns are taken off.
	const double Turned = std::fmod(Before + 30 * RotorDegreesPerFrame, 360.0);
	if (GetParam().bAirborne)
	{
		EXPECT_NEAR(BladeAngle(), Turned, 1e-3);
		EXPECT_TRUE(Rotor()->IsPlaying());
	}
	else
	{
		EXPECT_DOUBLE_EQ(BladeAngle(), Before);
		EXPECT_FALSE(Rotor()->IsPlaying());
	}
}

INSTANTIATE_TEST_SUITE_P(Modes, RotorAirborne,
	testing::Values(AirborneCase{"Menu", [](AHarbourPawn&) {}, false},
		AirborneCase{"Route", [](AHarbourPawn& Pawn) { Pawn.StartRoute(); }, true},
		AirborneCase{"PausedRoute", [](AHarbourPawn& Pawn) {
						 Pawn.StartRoute();
						 FHarbourPawnInspector::RouteFlight(Pawn).Stage = 2;
					 }, false},
		AirborneCase{"FreeFlight", [](AHarbourPawn& Pawn) { Pawn.ToggleFreeFlight(); }, true},
		AirborneCase{"Practice", [](AHarbourPawn& Pawn) { Pawn.StartPractice(); }, true},
		AirborneCase{"CityVisit", [](AHarbourPawn& Pawn) { Pawn.EnterCity(); }, true},
		AirborneCase{"ReliefShift", [](AHarbourPawn& Pawn) { Pawn.EnterRelief(false); }, true},
		// A mode that is on decides before the route: a flying route does not lift a city
		// visit whose own flight is paused, nor a relief that is not active.
		AirborneCase{"CityPausedOverRoute", [](AHarbourPawn& Pawn) {
						 Pawn.StartRoute();
						 FHarbourPawnInspector::ShowCity(Pawn, 0);
					 }, false},
		AirborneCase{"InactiveReliefOverRoute", [](AHarbourPawn& Pawn) {
						 Pawn.StartRoute();
						 FHarbourPawnInspector::ShowStorm(Pawn);
					 }, false}),
	CaseName());

TEST_F(Crew, FrameTimeThatIsNotAPositiveNumberLeavesTheBladeAngle)
{
	Boot();
	FlyQuietly();
	const double Angle = BladeAngle();
	UStaticMeshComponent* Blades = Game.Component<UStaticMeshComponent>(TEXT("MainRotorBlades"));
	for (const float Frame : {0.0f, -0.5f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
	{
		SCOPED_TRACE(Frame);
		// Moves the mesh a quarter turn away, so the check passes only if UpdateRotor sets the
		// blades again from the angle the pawn keeps, not from the mesh.
		Blades->SetRelativeRotation(FRotator(0.0, Angle + 90.0, 0.0));
		Pawn->UpdateRotor(Frame);
		EXPECT_DOUBLE_EQ(BladeAngle(), Angle) << "the blades are set to the kept angle";
	}
}

TEST_F(Crew, RotorFadesInStepsBackUnderTheCrewVoiceAndFadesOut)
{
	Boot();
	Game.Step();
	Tap(EKeys::Enter);
	ASSERT_EQ(Playing("CREW_HARBOUR"), 1);
	Game.Step(20);
	// The rotor plays at 0.085 while a crew voice sounds and at 0.28 without one.
	EXPECT_NEAR(Rotor()->GetFadeVolume(), 0.085f, 1e-4) << "faded in under the playing line";

	int Frames = 0;
	// Waits for the voice to end by itself, for at most 1200 frames or 20 seconds.
	while (Playing("CREW_HARBOUR") > 0 && Frames < 1200)
	{
		Game.Step();
		++Frames;
	}
	ASSERT_LT(Frames, 1200);
	Game.Step(10);
	EXPECT_NEAR(Rotor()->GetFadeVolume(), 0.28f, 1e-4) << "back once the voice has ended";

	Tap(EKeys::Escape);
	// 12 frames are 0.2 s, just longer than the fade.
	Game.Step(12);
	EXPECT_FALSE(Rotor()->IsPlaying()) << "faded out in 0.18 s once paused";
}

TEST_F(Crew, SoundOffStopsTheRotorAtOnceAndSoundOnFadesItIn)
{
	Boot();
	FlyQuietly();
	EXPECT_NEAR(Rotor()->GetFadeVolume(), 0.28f, 1e-4);

	FHarbourPawnInspector::Preferences(*Pawn).Sound = false;
	// One frame is enough, so switching sound off cuts the rotor without the fade that a pause
	// gives it.
	Game.Step();
	EXPECT_FALSE(Rotor()->IsPlaying());

	FHarbourPawnInspector::Preferences(*Pawn).Sound = true;
	Game.Step(2);
	EXPECT_TRUE(Rotor()->IsPlaying());
	// After two frames the rotor has started but is still below half its level, which tells a fade
	// from a jump to full volume.
	EXPECT_LT(Rotor()->GetFadeVolume(), 0.28f * 0.5f);
	Game.Step(16);
	EXPECT_NEAR(Rotor()->GetFadeVolume(), 0.28f, 1e-4) << "a quarter of a second later";
}

struct SubtitleCase
{
	const char* Name;
	bool bSound;
	bool bSubtitles;
	bool bShown;
	friend void PrintTo(const SubtitleCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class CrewSubtitle : public Crew, public testing::WithParamInterface<SubtitleCase>
{
};

TEST_P(CrewSubtitle, ShowsWithSubtitlesOnOrSoundOff)
{
	Game.StoreSettings({std::string("Sound=") + (GetParam().bSound ? "True" : "False"),
		std::string("Subtitles=") + (GetParam().bSubtitles ? "True" : "False")});
	Boot();
	Game.Step();
	Pawn->PlayLine(1);
	Game.Step();
	// A line that cannot be heard is always written out, so with sound off the subtitle shows even
	// when subtitles are off.
	EXPECT_EQ(Drawn(Label("RADIO_CREW_LIGHTHOUSE")), GetParam().bShown);
	EXPECT_TRUE(DrawnAlone(Label("CREW_LIGHTHOUSE"))) << "the line's notice shows in every case";
	EXPECT_EQ(Playing("CREW_LIGHTHOUSE"), GetParam().bSound ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Settings, CrewSubtitle,
	testing::Values(SubtitleCase{"SoundOffSubtitlesOff", false, false, true},
		SubtitleCase{"SoundOnSubtitlesOff", true, false, false}, SubtitleCase{"SoundOnSubtitlesOn", true, true, true}),
	CaseName());

TEST_F(Crew, SecondLineStopsTheFirstVoiceAndRestartsItsTime)
{
	Boot();
	Game.Step();
	Pawn->PlayLine(0);
	Game.Step(60);
	Pawn->PlayLine(2);
	Game.Step();
	EXPECT_EQ(Playing("CREW_HARBOUR"), 0);
	EXPECT_EQ(Playing("CREW_WAYPOINT"), 1);
	EXPECT_TRUE(DrawnAlone(Label("CREW_WAYPOINT")));
	// The timer was set to 3.5 seconds by the second line and has lost the one frame stepped
	// since.
	EXPECT_NEAR(FHarbourPawnInspector::NoticeTimer(*Pawn), 3.5f - FrameSeconds, 1e-4);

	// 3.5 seconds from the second line, not from the first.
	Game.Step(static_cast<int>(3.5 / FrameSeconds) - 6);
	EXPECT_TRUE(Drawn(Label("RADIO_CREW_WAYPOINT")));
	Game.Step(8);
	EXPECT_FALSE(Drawn(Label("RADIO_CREW_WAYPOINT")));
	EXPECT_FALSE(DrawnAlone(Label("CREW_WAYPOINT")));
}

TEST_F(Crew, CockpitNeedlesFollowGroundSpeedAndWorldHeight)
{
	Game.StoreSettings({"Camera=2"});
	Boot();
	Game.Step();
	EXPECT_NEAR(NeedleRoll(TEXT("CabinSpeedNeedle")), -135.0, 1e-9) << "at rest";
	// The dial turns 270 degrees, from -135 to 135, over 400 metres; world units are centimetres,
	// hence the 0.01.
	EXPECT_NEAR(NeedleRoll(TEXT("CabinHeightNeedle")), Start.Z * 0.01 / 400.0 * 270.0 - 135.0, 1e-9);

	Pawn->StartRoute();
	Game.Press(EKeys::W);
	// Ten frames with W held reach top speed. The needle then stands at 64.8 / 80 * 270 - 135 =
	// 83.7 degrees.
	Game.Step(10);
	// Top speed, 1800 units a second, is 64.8 km/h of the dial's 80.
	EXPECT_NEAR(NeedleRoll(TEXT("CabinSpeedNeedle")), 83.7, 1e-6);
	Game.Release(EKeys::W);

	const UStaticMeshComponent* Needle = Game.Component<UStaticMeshComponent>(TEXT("CabinSpeedNeedle"));
	const FRotator Turn(0.0, 0.0, 83.7);
	// The needle's own offset of 2.45 is turned by the roll before the fixed position is added, so
	// the mesh has to move as well as rotate. The sum is then scaled by 0.94.
	const FVector Pivot = (Turn.RotateVector(FVector(0.0, 0.0, 2.45)) + FVector(52.4, -19.0, -22.7)) * 0.94;
	EXPECT_TRUE(Needle->GetRelativeLocation().Equals(Pivot, 1e-6)) << "turned about its own hub";

	// Paused first, so that the flight does not overwrite the speed and position set by hand. 2600
	// units a second are 93.6 km/h, and -300 is 3 metres below zero, so both lie off their dials.
	Tap(EKeys::Escape);
	Route().VX = 2600.0;
	Pawn->SetActorLocation(FVector(Start.X, Start.Y, -300.0));
	Game.Step();
	EXPECT_NEAR(NeedleRoll(TEXT("CabinSpeedNeedle")), 135.0, 1e-9) << "pinned beyond 80 km/h";
	EXPECT_NEAR(NeedleRoll(TEXT("CabinHeightNeedle")), -135.0, 1e-9) << "pinned below world height 0";
}

TEST_F(Crew, CockpitSpeedNeedleReadsThePracticeFlightInPractice)
{
	Game.StoreSettings({"Camera=2"});
	Boot();
	Game.Step();
	Pawn->StartPractice();
	Tap(EKeys::H);
	Hold(EKeys::W, 10);
	// The route's speed stays 0, so the reading below can only come from the practice flight.
	EXPECT_DOUBLE_EQ(Route().VX, 0.0);
	EXPECT_NEAR(NeedleRoll(TEXT("CabinSpeedNeedle")), 83.7, 1e-6);
}

struct TiltCase
{
	const char* Name;
	double Forward;
	double Right;
	double Pitch;
	double Roll;
	friend void PrintTo(const TiltCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class PilotTilt : public Crew, public testing::WithParamInterface<TiltCase>
{
};

TEST_P(PilotTilt, FollowsTheClampedStick)
{
	Boot();
	// Read back with no frame stepped, so the tilt has to be applied at once. Full stick gives 4
	// degrees of pitch, nose down for forward, and 6 of roll: 2.0 and -2.0 are clamped to 1 and -1
	// and give -4 and -6, while 0.5 and 0.25 give -2 and 1.5. An axis that is not finite counts as
	// 0.
	Pawn->SetPilotTilt(FVector(GetParam().Forward, GetParam().Right, 1.0));
	const FRotator Tilt = Game.Component<UStaticMeshComponent>(TEXT("UtilityHelicopter"))->GetRelativeRotation();
	EXPECT_NEAR(Tilt.Pitch, GetParam().Pitch, 1e-9);
	EXPECT_NEAR(Tilt.Yaw, 0.0, 1e-9);
	EXPECT_NEAR(Tilt.Roll, GetParam().Roll, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Axes, PilotTilt,
	testing::Values(TiltCase{"KeyAndStickTogether", 2.0, -2.0, -4.0, -6.0}, TiltCase{"Partial", 0.5, 0.25, -2.0, 1.5},
		TiltCase{"NotFinite", std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 0.0, 0.0}),
	CaseName());
