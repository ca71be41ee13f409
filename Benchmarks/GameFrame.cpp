// The game thread's own work per frame (input, the pawn's Tick, the HUD) on the real level,
// headless, and the cost of starting the game.
#include "EngineSession.h"
#include "InputCoreTypes.h"
#include "PrivateFolder.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> HeadlessArgs(const PrivateFolder& Folder)
{
	return {"-NullRHI", "-FixedDeltaTime=0.016666", "-ProjectDir=" HARBOUR_PROJECT_DIR,
		"-SavedDir=" + (Folder.Path() / "Saved").string()};
}

void StartUp(benchmark::State& State)
{
	PrivateFolder Folder;
	for (auto _ : State)
	{
		FEngineSession Session;
		if (!Session.Start(HeadlessArgs(Folder)))
		{
			State.SkipWithError("the game did not start");
			break;
		}
		Session.Shutdown();
	}
}
BENCHMARK(StartUp)->Unit(benchmark::kMillisecond);

// Flying the harbour route forward and climbing: every frame steps the flight, the rotor,
// the HUD's route panel and its texts.
void RouteFlightFrame(benchmark::State& State)
{
	PrivateFolder Folder;
	FEngineSession Session;
	if (!Session.Start(HeadlessArgs(Folder)))
	{
		State.SkipWithError("the game did not start");
		return;
	}
	Session.PressKey(EKeys::Enter);
	Session.TickFrame();
	Session.ReleaseKey(EKeys::Enter);
	Session.PressKey(EKeys::W);
	Session.PressKey(EKeys::E);
	for (auto _ : State)
	{
		if (!Session.TickFrame())
		{
			State.SkipWithError("the game ended");
			break;
		}
	}
	Session.Shutdown();
}
BENCHMARK(RouteFlightFrame)->Unit(benchmark::kMicrosecond);
} // namespace
