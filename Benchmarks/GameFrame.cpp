// The game thread's own work per frame (input, the pawn's Tick, the HUD) on the real level,
// headless, in each mode a player spends time in. Every benchmark reaches its mode through the
// menu as a player does, and makes sure the game is in that mode before and after the timed
// frames: a benchmark that timed another mode would report a figure under the wrong name.
#include "HarbourSession.h"

#include "HarbourLabels.h"
#include "InputCoreTypes.h"

#include "Components/ExponentialHeightFogComponent.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
using Inspector = FHarbourPawnInspector;
using Tervalon::Harbour::Relief;

// The mode the pawn's frame runs, tested in the frame loop's own order.
enum class EFrameMode
{
	City,
	Practice,
	RouteEditor,
	Relief,
	Menu,
	FreeFlight,
	RouteFlight,
};

EFrameMode FrameMode(AHarbourPawn& Pawn)
{
	if (Inspector::CityMode(Pawn))
		return EFrameMode::City;
	if (Inspector::PracticeMode(Pawn))
		return EFrameMode::Practice;
	if (Inspector::RouteEditorOpen(Pawn))
		return EFrameMode::RouteEditor;
	if (Inspector::ReliefMode(Pawn))
		return EFrameMode::Relief;
	if (Inspector::RouteFlight(Pawn).Stage != 1)
		return EFrameMode::Menu;
	return Inspector::FreeFlight(Pawn) ? EFrameMode::FreeFlight : EFrameMode::RouteFlight;
}

bool Shows(const HarbourSession& Game, const char* LabelKey)
{
	return Game.Shows(FString(std::string(Tervalon::Harbour::HarbourLabel(LabelKey, 0))));
}

// In English with a check log, as the game tests run it: the menu's cursor then starts on its
// first item, not on the relief item a player without a check log is offered first.
bool Boot(benchmark::State& State, HarbourSession& Game)
{
	if (!Game.Start({"-Culture=en", "-HarbourCheck=" + Game.CheckLog().string()}) || !Game.Pawn()
		|| !Inspector::Ready(*Game.Pawn()))
	{
		State.SkipWithError("the game did not start");
		return false;
	}
	return true;
}

// The same stick in every flying mode, so the modes differ only in what their frames do.
void HoldForwardAndClimb(HarbourSession& Game)
{
	Game.Press(EKeys::W);
	Game.Press(EKeys::E);
}

// Times one frame per iteration while the game stays in its mode: InMode must hold before the
// first timed frame and after the last.
template <class Check>
void TimeFrames(benchmark::State& State, HarbourSession& Game, Check InMode)
{
	if (!InMode())
	{
		State.SkipWithError("the game is not in the mode the benchmark names");
		return;
	}
	for (auto _ : State)
	{
		if (!Game.Engine().TickFrame())
		{
			State.SkipWithError("the game ended");
			return;
		}
	}
	if (!InMode())
	{
		State.SkipWithError("the game left the mode the benchmark names");
	}
}

// The harbour route started from the menu's first item, flown forward and climbing: every frame
// steps the flight, the rotor, the route's check-log words and the HUD's route panel.
void RouteFlightFrame(benchmark::State& State)
{
	HarbourSession Game;
	if (!Boot(State, Game))
		return;
	Game.Tap(EKeys::Enter);
	HoldForwardAndClimb(Game);
	Game.Step(60);
	TimeFrames(State, Game, [&] {
		return FrameMode(*Game.Pawn()) == EFrameMode::RouteFlight && Game.Logged("started") && Game.Logged("moved");
	});
}
BENCHMARK(RouteFlightFrame)->Unit(benchmark::kMicrosecond);

// The menu's storm rescue item (down three, Enter): relief mode with the passenger waiting at the
// Moorings, the storm scenery shown, flown forward and climbing off the pad: every frame steps the
// relief flight, the rescue's approach and autosave, and the HUD's relief overlay.
void ReliefStormRescueFrame(benchmark::State& State)
{
	HarbourSession Game;
	if (!Boot(State, Game))
		return;
	for (int Item = 0; Item < 3; ++Item)
	{
		Game.Tap(EKeys::Down);
	}
	Game.Tap(EKeys::Enter);
	HoldForwardAndClimb(Game);
	Game.Step(60);
	TimeFrames(State, Game, [&] {
		AHarbourPawn& Pawn = *Game.Pawn();
		const Relief& Shift = Inspector::Relief(Pawn);
		return FrameMode(Pawn) == EFrameMode::Relief && Shift.Active && Shift.Phase == Relief::FirstRescue
			&& Shift.Rescue == Relief::PassengerWaiting && Inspector::SeaFog(Pawn)->IsVisible();
	});
}
BENCHMARK(ReliefStormRescueFrame)->Unit(benchmark::kMicrosecond);

// The menu's city item (up two, Enter) on London, flown forward and climbing along the Thames:
// every frame steps the city flight, the ferry and the HUD's city panel.
void LondonCityVisitFrame(benchmark::State& State)
{
	HarbourSession Game;
	if (!Boot(State, Game))
		return;
	Game.Tap(EKeys::Up);
	Game.Tap(EKeys::Up);
	Game.Tap(EKeys::Enter);
	HoldForwardAndClimb(Game);
	Game.Step(60);
	TimeFrames(State, Game, [&] {
		return FrameMode(*Game.Pawn()) == EFrameMode::City && Inspector::SelectedCity(*Game.Pawn()) == 0
			&& Game.Logged("london_thames") && !Game.Logged("returned_from_london");
	});
}
BENCHMARK(LondonCityVisitFrame)->Unit(benchmark::kMicrosecond);

// The main menu after start-up, no key pressed: every frame builds the menu's item texts and
// draws them with the cursor on the first item.
void MainMenuFrame(benchmark::State& State)
{
	HarbourSession Game;
	if (!Boot(State, Game))
		return;
	Game.Step(60);
	TimeFrames(State, Game, [&] {
		return FrameMode(*Game.Pawn()) == EFrameMode::Menu && Inspector::RouteFlight(*Game.Pawn()).Stage == 0
			&& Inspector::MenuIndex(*Game.Pawn()) == 0 && Shows(Game, "MENU_FREE_FLIGHT") && Shows(Game, "MENU_QUIT");
	});
}
BENCHMARK(MainMenuFrame)->Unit(benchmark::kMicrosecond);
} // namespace
