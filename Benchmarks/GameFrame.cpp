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
#include <vector>

namespace
{
using Inspector = FHarbourPawnInspector;
using Tervalon::Harbour::Relief;

// How the menu reaches a mode, and the state that says the game is in it.
struct FrameMode
{
	std::vector<FKey> MenuKeys;
	// Forward and climbing: the same stick in every flying mode, so the modes differ only in
	// what their frames do.
	bool Flown = true;
	bool (*InMode)(HarbourSession& Game) = nullptr;
};

bool Shows(const HarbourSession& Game, const char* LabelKey)
{
	return Game.Shows(FString(std::string(Tervalon::Harbour::HarbourLabel(LabelKey, 0))));
}

// Times one frame per iteration while the game stays in its mode: InMode must hold before the
// first timed frame and after the last.
void TimeFrames(benchmark::State& State, HarbourSession& Game, const FrameMode& Mode)
{
	if (!Mode.InMode(Game))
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
	if (!Mode.InMode(Game))
	{
		State.SkipWithError("the game left the mode the benchmark names");
	}
}

// Boots in English with a check log (the menu's cursor on its first item), reaches the mode
// through the menu, flies a second and times its frames.
void ModeFrame(benchmark::State& State, const FrameMode& Mode)
{
	HarbourSession Game;
	if (!Game.Start(Game.WithCheckLog()) || !Game.Pawn() || !Inspector::Ready(*Game.Pawn()))
	{
		State.SkipWithError("the game did not start");
		return;
	}
	for (const FKey& Key : Mode.MenuKeys)
	{
		Game.Tap(Key);
	}
	if (Mode.Flown)
	{
		Game.Press(EKeys::W);
		Game.Press(EKeys::E);
	}
	Game.Step(60);
	TimeFrames(State, Game, Mode);
}

// The harbour route started from the menu's first item, flown forward and climbing: every frame
// steps the flight, the rotor, the route's check-log words and the HUD's route panel.
const FrameMode RouteFlight{{EKeys::Enter}, true, [](HarbourSession& Game) {
	AHarbourPawn& Pawn = *Game.Pawn();
	return Inspector::RouteFlight(Pawn).Stage == 1 && !Inspector::FreeFlight(Pawn) && Game.Logged("started")
		&& Game.Logged("moved");
}};
BENCHMARK_CAPTURE(ModeFrame, RouteFlight, RouteFlight)->Unit(benchmark::kMicrosecond);

// The menu's storm rescue item (down three, Enter): relief mode with the passenger waiting at the
// Moorings, the storm scenery shown, flown forward and climbing off the pad: every frame steps the
// relief flight, the rescue's approach and autosave, and the HUD's relief overlay.
const FrameMode ReliefStormRescue{{EKeys::Down, EKeys::Down, EKeys::Down, EKeys::Enter}, true, [](HarbourSession& Game) {
	AHarbourPawn& Pawn = *Game.Pawn();
	const Relief& Shift = Inspector::Relief(Pawn);
	return Inspector::ReliefMode(Pawn) && Shift.Active && Shift.Phase == Relief::FirstRescue
		&& Shift.Rescue == Relief::PassengerWaiting && Inspector::SeaFog(Pawn)->IsVisible();
}};
BENCHMARK_CAPTURE(ModeFrame, ReliefStormRescue, ReliefStormRescue)->Unit(benchmark::kMicrosecond);

// The menu's city item (up two, Enter) on London, flown forward and climbing along the Thames:
// every frame steps the city flight, the ferry and the HUD's city panel.
const FrameMode LondonCityVisit{{EKeys::Up, EKeys::Up, EKeys::Enter}, true, [](HarbourSession& Game) {
	return Inspector::CityMode(*Game.Pawn()) && Inspector::SelectedCity(*Game.Pawn()) == 0
		&& Game.Logged("london_thames") && !Game.Logged("returned_from_london");
}};
BENCHMARK_CAPTURE(ModeFrame, LondonCityVisit, LondonCityVisit)->Unit(benchmark::kMicrosecond);

// The main menu after start-up, no key pressed: every frame builds the menu's item texts and
// draws them with the cursor on the first item.
const FrameMode MainMenu{{}, false, [](HarbourSession& Game) {
	return Inspector::RouteFlight(*Game.Pawn()).Stage == 0 && Inspector::MenuIndex(*Game.Pawn()) == 0
		&& Shows(Game, "MENU_FREE_FLIGHT") && Shows(Game, "MENU_QUIT");
}};
BENCHMARK_CAPTURE(ModeFrame, MainMenu, MainMenu)->Unit(benchmark::kMicrosecond);
} // namespace
