// Whole frames of the route flight on the real renderer, offscreen, with the present that keeps
// two frames in flight: the time a player's machine spends per frame on software GL.
#include "EngineSession.h"
#include "InputCoreTypes.h"
#include "PrivateFolder.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
// Frames flown before timing starts, so shaders are compiled and meshes uploaded.
constexpr int WarmUpFrames = 60;

void RouteFlightRenderedFrame(benchmark::State& State)
{
	PrivateFolder Folder;
	FEngineSession Session;
	const std::vector<std::string> Args = {"-RenderOffscreen", "-ResX=" + std::to_string(State.range(0)),
		"-ResY=" + std::to_string(State.range(1)), "-FixedDeltaTime=0.016666", "-Culture=en",
		"-ProjectDir=" HARBOUR_PROJECT_DIR, "-SavedDir=" + (Folder.Path() / "Saved").string()};
	if (!Session.Start(Args))
	{
		State.SkipWithError("the game did not start");
		return;
	}
	// The menu opens on the storm rescue; three items up is the route's start.
	for (const FKey& Key : {EKeys::Up, EKeys::Up, EKeys::Up, EKeys::Enter})
	{
		Session.PressKey(Key);
		Session.TickFrame();
		Session.ReleaseKey(Key);
	}
	Session.PressKey(EKeys::W);
	Session.PressKey(EKeys::E);
	for (int Frame = 0; Frame < WarmUpFrames; ++Frame)
	{
		Session.TickFrame();
	}
	for (auto _ : State)
	{
		if (!Session.TickFrame())
		{
			State.SkipWithError("the game ended");
			break;
		}
	}
	State.counters["fps"] = benchmark::Counter(static_cast<double>(State.iterations()), benchmark::Counter::kIsRate);
	Session.Shutdown();
}
BENCHMARK(RouteFlightRenderedFrame)
	->Args({1280, 720})
	->Args({1920, 1080})
	->Iterations(300)
	->Unit(benchmark::kMillisecond)
	->UseRealTime();
} // namespace
