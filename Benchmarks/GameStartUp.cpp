// Starting the game as a player does: the real game binary as a new process, headless, timed
// from the spawn until its check log says "ready" (start-up complete, the menu's first frame
// next). Quitting is timed apart: from SIGTERM, sent while the menu runs, until it has exited.
#include "CheckLog.h"
#include "PrivateFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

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

// Headless and silent, and without a verification path of the caller's, for every game started.
void MakeEnvironmentHeadless()
{
	setenv("SDL_VIDEODRIVER", "offscreen", 1);
	setenv("SDL_AUDIODRIVER", "dummy", 1);
	unsetenv("TERVALON_HARBOUR_CHECK_PATH");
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
		std::string Binary = HARBOUR_GAME_BINARY;
		std::string Saved = "-SavedDir=" + (Root / "Saved").string();
		std::string Check = "-HarbourCheck=" + (Root / "check.log").string();
		char* const Argv[] = {Binary.data(), Renderer.data(), Saved.data(), Check.data(), nullptr};
		MakeEnvironmentHeadless();
		posix_spawn_file_actions_t Actions;
		posix_spawn_file_actions_init(&Actions);
		posix_spawn_file_actions_addchdir_np(&Actions, Root.c_str());
		posix_spawn_file_actions_addopen(&Actions, 1, (Root / "output.txt").c_str(), O_WRONLY | O_CREAT, 0600);
		posix_spawn_file_actions_adddup2(&Actions, 1, 2);
		const int Spawned = posix_spawn(&Child, Binary.c_str(), &Actions, nullptr, Argv, environ);
		posix_spawn_file_actions_destroy(&Actions);
		if (Spawned != 0)
		{
			Child = 0;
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
