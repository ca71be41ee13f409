// The harbour route on the real level, in process: what a counted stop shows and plays, the
// pause that beats the stop key, the check-log words written once per restart, restarts in
// free flight and of a completed route.
#include "FlightSession.h"

#include "HarbourCheckpoint.h"

#include "Components/StaticMeshComponent.h"

using namespace HarbourFlightTests;

namespace
{
// Route progress shows in three places the tests hold against each other: the live flight state
// inside the pawn, the checkpoint file on disk and the words in the check log.
class Route : public FlightSession
{
protected:
	Tervalon::Harbour::Flight& Flight() { return FHarbourPawnInspector::RouteFlight(*Pawn); }
	bool CargoShown() const { return Game.Component<UStaticMeshComponent>(TEXT("LighthouseSupplies"))->IsVisible(); }

	void StoreCheckpoint(int Stop) const
	{
		ASSERT_TRUE(Tervalon::Harbour::SaveCheckpoint(Game.Folder() / "HarbourCircuit.sav",
			Game.Folder() / "HarbourCircuit.sav.setup.tmp", Stop));
	}

	// Any load result other than 1 becomes -1, so a missing or unreadable save cannot be mistaken
	// for stop 0, which is what a restart stores.
	int StoredStop() const
	{
		int Stop = -1;
		return Tervalon::Harbour::LoadCheckpoint(Game.Folder() / "HarbourCircuit.sav", Stop) == 1 ? Stop : -1;
	}

	// Matches whole lines exactly, so a longer line that merely contains the word does not count.
	// A log that cannot be opened gives 0, because the first getline fails.
	int Count(const std::string& Word) const
	{
		int Found = 0;
		std::ifstream Stream(Game.CheckLog());
		for (std::string Line; std::getline(Stream, Line);)
		{
			Found += Line == Word ? 1 : 0;
		}
		return Found;
	}
};

struct StopCase
{
	const char* Name;
	int Stop;
	bool bCargo;
	const char* Line;
	friend void PrintTo(const StopCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

// Listed in flying order, since one flight visits them all. Stop is the count after the stop key,
// so the position to fly to has index Stop - 1: the Waterfront row expects 1 and lies at Stop(0).
const StopCase Stops[] = {
	{"Waterfront", 1, true, "CREW_WAYPOINT"},
	{"Lighthouse", 2, false, "CREW_LIGHTHOUSE"},
	{"Moorings", 3, false, "CREW_WAYPOINT"},
};

class CountedStops : public Route, public testing::WithParamInterface<bool>
{
};
}

TEST_P(CountedStops, EachStopShowsItsCargoLineAndSound)
{
	const bool bSound = GetParam();
	Game.StoreSettings({std::string("Sound=") + (bSound ? "True" : "False")});
	Boot();
	Game.Step();
	Tap(EKeys::Enter);
	// The first leg starts at the origin, and each later leg starts at the stop just reached.
	FVector From = FVector::ZeroVector;
	for (const StopCase& Case : Stops)
	{
		SCOPED_TRACE(Case.Name);
		FlyTo(Stop(Case.Stop - 1), From);
		From = Stop(Case.Stop - 1);
		Tap(EKeys::SpaceBar);
		EXPECT_EQ(Flight().Stop, Case.Stop);
		EXPECT_EQ(StoredStop(), Case.Stop);
		EXPECT_EQ(CargoShown(), Case.bCargo);
		EXPECT_TRUE(DrawnAlone(Label(Case.Line)));
		// With sound off the crew line must still be drawn, as checked above, while neither the
		// line nor the save sound plays.
		EXPECT_EQ(Playing(Case.Line), bSound ? 1 : 0);
		EXPECT_EQ(Playing("SFX_CheckpointSaved"), bSound ? 1 : 0);
	}
	EXPECT_EQ(Flight().Stage, 3);
	EXPECT_EQ(Count("saved_waterfront"), 1);
	EXPECT_EQ(Count("completed"), 1);
}

INSTANTIATE_TEST_SUITE_P(Sound, CountedStops, testing::Bool(),
	[](const testing::TestParamInfo<bool>& Info) { return std::string(Info.param ? "On" : "Off"); });

struct PauseCase
{
	const char* Name;
	FKey Key;
	friend void PrintTo(const PauseCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

class RoutePause : public Route, public testing::WithParamInterface<PauseCase>
{
};

// The pause key goes down before the stop key is tapped and comes up after it, so both are down
// together. The craft is already at the first stop, where the stop key alone would count it and
// write a save.
TEST_P(RoutePause, PauseInTheSameFrameBeatsTheStopKey)
{
	Boot();
	Game.Step();
	Tap(EKeys::Enter);
	FlyTo(Stop(0));
	Game.Press(GetParam().Key);
	Tap(EKeys::SpaceBar);
	Game.Release(GetParam().Key);
	EXPECT_EQ(Flight().Stage, 2);
	EXPECT_EQ(Flight().Stop, 0);
	EXPECT_FALSE(std::filesystem::exists(Game.Folder() / "HarbourCircuit.sav"));
	EXPECT_EQ(Count("saved_waterfront"), 0);
	EXPECT_DOUBLE_EQ(Flight().Accumulator, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Keys, RoutePause,
	testing::Values(PauseCase{"Enter", EKeys::Enter}, PauseCase{"Escape", EKeys::Escape},
		PauseCase{"PadStart", EKeys::Gamepad_Special_Right}),
	CaseName());

TEST_F(Route, CheckLogWordsComeOncePerRestart)
{
	Boot();
	Game.Step();
	Tap(EKeys::Enter);
	// The climb has to come before any level flight, because once the word is in the log this
	// check could no longer tell the two apart.
	Hold(EKeys::E, 60);
	EXPECT_EQ(Count("moved"), 0) << "climbing straight up is not moving away";

	FlyTo(Stop(0));
	EXPECT_EQ(Count("moved"), 1);
	EXPECT_EQ(Count("waterfront_in_range"), 1);
	// Out of the 650-unit circle and back in: nothing more.
	Hold(EKeys::S, 30);
	Hold(EKeys::W, 30);
	EXPECT_EQ(Count("moved"), 1);
	EXPECT_EQ(Count("waterfront_in_range"), 1);

	Tap(EKeys::R);
	EXPECT_EQ(StoredStop(), 0);
	Tap(EKeys::Enter);
	FlyTo(Stop(0));
	// The restart makes each word due once more, so the second flight raises every count from 1 to
	// 2.
	EXPECT_EQ(Count("started"), 2);
	EXPECT_EQ(Count("moved"), 2);
	EXPECT_EQ(Count("waterfront_in_range"), 2);
}

// Stop 1 is stored first so that a restart writing to the file would show up as 0. Free flight
// must leave that progress alone: going back to the route through the menu finds stop 1 and its
// cargo again.
TEST_F(Route, RestartInFreeFlightKeepsFlyingFromTheStartAndWritesNothing)
{
	StoreCheckpoint(1);
	Boot();
	Game.Step();
	Tap(EKeys::Down);
	Tap(EKeys::Enter);
	ASSERT_TRUE(FHarbourPawnInspector::FreeFlight(*Pawn));
	EXPECT_FALSE(CargoShown()) << "free flight carries nothing";
	Hold(EKeys::W, 30);
	Tap(EKeys::R);
	EXPECT_EQ(StoredStop(), 1);
	EXPECT_EQ(Flight().Stage, 1);
	EXPECT_TRUE(Pawn->GetActorLocation().Equals(Start, 1e-6));

	Tap(EKeys::Escape);
	Tap(EKeys::Down);
	Tap(EKeys::Enter);
	EXPECT_FALSE(FHarbourPawnInspector::FreeFlight(*Pawn));
	EXPECT_EQ(Flight().Stage, 2);
	EXPECT_EQ(Flight().Stop, 1);
	EXPECT_TRUE(CargoShown()) << "the supplies are aboard again";
}

// With stop 3 stored the first menu item is the reset. A single Enter both writes stop 0 and takes
// off, whereas after the restart key the route waits for another Enter.
TEST_F(Route, CompletedRouteRestartsAndStartsAtOnce)
{
	StoreCheckpoint(3);
	Boot();
	Game.Step();
	EXPECT_TRUE(Drawn(">  " + Label("MENU_RESET")));
	Tap(EKeys::Enter);
	EXPECT_EQ(StoredStop(), 0);
	EXPECT_EQ(Flight().Stage, 1);
	EXPECT_EQ(Flight().Stop, 0);
	EXPECT_EQ(Count("started"), 1);
	EXPECT_TRUE(DrawnAlone(Label("CREW_HARBOUR")));
}

TEST_F(Route, RestartKeyOnTheSettingsPageClosesIt)
{
	StoreCheckpoint(2);
	Boot();
	Game.Step();
	Tap(EKeys::Down);
	Tap(EKeys::Down);
	Tap(EKeys::Enter);
	std::string Scale = Label("SET_HUD_SCALE");
	// The label carries a {0} placeholder, three characters long, which is filled in here as on
	// the page. A label without it would make replace throw, since find would return npos.
	Scale.replace(Scale.find("{0}"), 3, "100");
	ASSERT_TRUE(Drawn(">  " + Scale)) << "the settings page is open";
	Tap(EKeys::R);
	EXPECT_EQ(StoredStop(), 0);
	EXPECT_EQ(Flight().Stage, 0);
	EXPECT_TRUE(Drawn(">  " + Label("MENU_START"))) << "back on the main menu, first item";
}

TEST_F(Route, RestartThatCannotSaveChangesNothing)
{
	StoreCheckpoint(3);
	Boot();
	Game.Step();
	// The swap comes after booting, so stop 3 is already loaded. A folder under the save's name
	// then makes the write fail.
	std::filesystem::remove(Game.Folder() / "HarbourCircuit.sav");
	std::filesystem::create_directory(Game.Folder() / "HarbourCircuit.sav");
	Tap(EKeys::Enter);
	EXPECT_EQ(Flight().Stage, 3) << "a completed route stays complete";
	EXPECT_EQ(Count("started"), 0);
	EXPECT_TRUE(DrawnAlone("Could not save the harbour route. Try again."));
	// The tolerance is far below the length of a frame, so the notice must not have begun to run
	// down yet.
	EXPECT_NEAR(FHarbourPawnInspector::NoticeTimer(*Pawn), 8.0f, 1e-6);
}
