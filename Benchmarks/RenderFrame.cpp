// Whole frames of the route flight on the real renderer, offscreen, with the present that keeps
// two frames in flight: the time a player's machine spends per frame on software GL.
#include "HarbourSession.h"
#include "InputCoreTypes.h"

#include <benchmark/benchmark.h>

namespace
{
// Frames flown before timing starts, so shaders are compiled and meshes uploaded.
constexpr int WarmUpFrames = 60;

void RouteFlightRenderedFrame(benchmark::State& State)
{
	HarbourSession Game;
	if (!Game.StartRendered(static_cast<int>(State.range(0)), static_cast<int>(State.range(1)), {"-Culture=en"}))
	{
		State.SkipWithError("the game did not start");
		return;
	}
	// The menu opens on the storm rescue; three items up is the route's start.
	for (const FKey& Key : {EKeys::Up, EKeys::Up, EKeys::Up, EKeys::Enter})
	{
		Game.Tap(Key);
	}
	Game.Press(EKeys::W);
	Game.Press(EKeys::E);
	Game.Step(WarmUpFrames);
	for (auto _ : State)
	{
		if (!Game.Engine().TickFrame())
		{
			State.SkipWithError("the game ended");
			break;
		}
	}
	State.counters["fps"] = benchmark::Counter(static_cast<double>(State.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(RouteFlightRenderedFrame)
	->Args({1280, 720})
	->Args({1920, 1080})
	->Iterations(300)
	->Unit(benchmark::kMillisecond)
	->UseRealTime();
} // namespace
