#include "HAL/BrowserLaunch.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <thread>

extern char** environ;

namespace
{
// Waits for the child alone (never any other child of the game, such as the movie encoder's).
void ReapWhenDone(pid_t Child)
{
	while (waitpid(Child, nullptr, 0) < 0 && errno == EINTR)
	{
	}
}
}

namespace TervalonBrowser
{
bool IsOpenableAddress(const std::string& Address)
{
	return !Address.empty() && Address.front() != '-' && Address.find_first_of("\r\n") == std::string::npos;
}

bool Open(const std::string& Address)
{
	if (!IsOpenableAddress(Address)) return false;
	std::string Program = "xdg-open";
	std::string Argument = Address;
	char* Argv[] = {Program.data(), Argument.data(), nullptr};
	pid_t Child = 0;
	if (posix_spawnp(&Child, Argv[0], nullptr, nullptr, Argv, environ) != 0) return false;
	try
	{
		std::thread(ReapWhenDone, Child).detach();
	}
	catch (const std::system_error&)
	{
		// No thread to spare: the opener is running, and is reaped if it has already finished.
		std::fprintf(stderr, "xdg-open started, but no thread is free to wait for it\n");
		waitpid(Child, nullptr, WNOHANG);
	}
	return true;
}
}
