// Starting the game as a player does: the real game binary as a new process, headless, timed
// from the spawn until its check log says "ready" (start-up complete, the menu's first frame
// next). Quitting is timed apart: from SIGTERM, sent while the menu runs, until it has exited.
#include "CheckLog.h"
#include "PrivateFolder.h"
#include "SpawnGame.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/wait.h>

namespace
{
using Clock = std::chrono::steady_clock;

constexpr auto StartLimit = std::chrono::seconds(30);
// Fine beside a start-up of about a hundred milliseconds, and cheap enough not to slow it.
constexpr auto PollInterval = std::chrono::microseconds(200);
constexpr auto MenuTime = std::chrono::seconds(1);

double Seconds(Clock::duration Span)
{
	return std::chrono::duration<double>(Span).count();
}

// One run of the game binary in a private folder of its own, so every start is a first start.
class GameProcess
{
public:
	explicit GameProcess(const std::string& Renderer) : Renderer(Renderer) {}
	~GameProcess()
	{
		if (Child > 0)
		{
			kill(Child, SIGKILL);
			waitpid(Child, nullptr, 0);
		}
	}
	GameProcess(const GameProcess&) = delete;
	GameProcess& operator=(const GameProcess&) = delete;

	// Spawns the game and waits for "ready"; false when it exits or the limit passes first.
	bool StartAndWaitForReady()
	{
		const std::filesystem::path Root = Private.Path();
		const std::vector<std::string> Argv = {HARBOUR_GAME_BINARY, Renderer, "-SavedDir=" + (Root / "Saved").string(),
			"-HarbourCheck=" + (Root / "check.log").string()};
		Child = SpawnGame(Argv, Root);
		if (Child == 0)
		{
			return false;
		}
		const Clock::time_point Deadline = Clock::now() + StartLimit;
		while (!CheckLogHolds(Root / "check.log", "ready"))
		{
			if (waitpid(Child, nullptr, WNOHANG) != 0)
			{
				Child = 0;
				return false;
			}
			if (Clock::now() > Deadline)
			{
				return false;
			}
			std::this_thread::sleep_for(PollInterval);
		}
		return true;
	}

	// Asks the running game to quit as a terminal's kill does; true when it exits with status 0.
	bool QuitAndWait()
	{
		int Status = 0;
		const bool Exited = kill(Child, SIGTERM) == 0 && waitpid(Child, &Status, 0) == Child;
		Child = 0;
		return Exited && WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
	}

	bool IsMade() const { return Private.IsMade(); }

private:
	PrivateFolder Private;
	std::string Renderer;
	pid_t Child = 0;
};

// Spawn to "ready"; the quit that follows each start is not timed.
void ProcessStartToReady(benchmark::State& State, const char* Renderer)
{
	for (auto _ : State)
	{
		GameProcess Game(Renderer);
		const Clock::time_point Spawn = Clock::now();
		if (!Game.IsMade() || !Game.StartAndWaitForReady())
		{
			State.SkipWithError("the game did not log \"ready\"");
			return;
		}
		State.SetIterationTime(Seconds(Clock::now() - Spawn));
		if (!Game.QuitAndWait())
		{
			State.SkipWithError("the game did not quit cleanly");
			return;
		}
	}
}
// Every start is a whole process, so a fixed count keeps the run short and the figure steady.
BENCHMARK_CAPTURE(ProcessStartToReady, NullRHI, "-NullRHI")->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ProcessStartToReady, RenderOffscreen, "-RenderOffscreen")->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// SIGTERM to a game that has been running its menu for a while, until the process has exited:
// the end of the frame under way, the pawn's shutdown, the world's destruction and the exit.
void ProcessQuitFromMenuOnSigterm(benchmark::State& State, const char* Renderer)
{
	for (auto _ : State)
	{
		GameProcess Game(Renderer);
		if (!Game.IsMade() || !Game.StartAndWaitForReady())
		{
			State.SkipWithError("the game did not log \"ready\"");
			return;
		}
		// Past the first frames, whose one-off work (the renderer's shaders) is not the quit's.
		std::this_thread::sleep_for(MenuTime);
		const Clock::time_point Quit = Clock::now();
		if (!Game.QuitAndWait())
		{
			State.SkipWithError("the game did not quit cleanly");
			return;
		}
		State.SetIterationTime(Seconds(Clock::now() - Quit));
	}
}
BENCHMARK_CAPTURE(ProcessQuitFromMenuOnSigterm, NullRHI, "-NullRHI")->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ProcessQuitFromMenuOnSigterm, RenderOffscreen, "-RenderOffscreen")->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
} // namespace
