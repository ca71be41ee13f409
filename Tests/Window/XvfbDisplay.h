// A private X display for tests that need a real window: Xvfb on the first free display
// number, which it reports itself once it accepts clients.
#pragma once

#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

class XvfbDisplay
{
public:
	XvfbDisplay()
	{
		int Pipe[2];
		if (pipe(Pipe) != 0)
		{
			return;
		}
		posix_spawn_file_actions_t Actions;
		posix_spawn_file_actions_init(&Actions);
		posix_spawn_file_actions_adddup2(&Actions, Pipe[1], 3);
		posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", 01, 0);
		posix_spawn_file_actions_addopen(&Actions, 2, "/dev/null", 01, 0);
		char* Argv[] = {const_cast<char*>("Xvfb"), const_cast<char*>("-displayfd"), const_cast<char*>("3"), const_cast<char*>("-screen"),
			const_cast<char*>("0"), const_cast<char*>("1280x720x24"), const_cast<char*>("-nolisten"), const_cast<char*>("tcp"), nullptr};
		if (posix_spawnp(&Server, "Xvfb", &Actions, nullptr, Argv, environ) != 0)
		{
			Server = 0;
		}
		posix_spawn_file_actions_destroy(&Actions);
		close(Pipe[1]);
		// The display number, then a newline, once the server is up; nothing if it failed.
		char Digit = 0;
		std::string Number;
		while (Server > 0 && read(Pipe[0], &Digit, 1) == 1 && Digit != '\n')
		{
			Number += Digit;
		}
		close(Pipe[0]);
		if (!Number.empty())
		{
			Name = ":" + Number;
		}
	}

	~XvfbDisplay()
	{
		if (Server > 0)
		{
			kill(Server, SIGTERM);
			waitpid(Server, nullptr, 0);
		}
	}

	XvfbDisplay(const XvfbDisplay&) = delete;
	XvfbDisplay& operator=(const XvfbDisplay&) = delete;

	// ":N", or empty when no server could be started.
	const std::string& Display() const { return Name; }

private:
	pid_t Server = 0;
	std::string Name;
};
