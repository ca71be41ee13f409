/*
 * Installs handlers for SIGINT and SIGTERM, then runs one session through start, frames and
 * tear-down and returns its exit code.
 */
#include "LaunchEngine.h"

#include "EngineSession.h"

#include <csignal>

namespace
{
extern "C" void StopOnSignal(int)
{
	FEngineSession::RequestStopFromSignal();
}

void InstallStopSignals()
{
	struct sigaction Action = {};
	Action.sa_handler = StopOnSignal;
	sigemptyset(&Action.sa_mask);
	sigaction(SIGINT, &Action, nullptr);
	sigaction(SIGTERM, &Action, nullptr);
}
}

int TervalonGuardedMain(int ArgC, char** ArgV)
{
	InstallStopSignals();
	// Drops the program name; an ArgC of 0 gives an empty list.
	std::vector<std::string> Args(ArgV + (ArgC > 0 ? 1 : 0), ArgV + ArgC);
	FEngineSession Session;
	if (!Session.Start(Args)) return Session.GetExitCode();
	const int Code = Session.Run();
	Session.Shutdown();
	return Code;
}
