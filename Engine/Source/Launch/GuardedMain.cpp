#include "LaunchEngine.h"

#include <cstdio>

int TervalonGuardedMain(int ArgC, char** ArgV)
{
	std::fputs("TervalonHarbour: the launcher is not built yet\n", stderr);
	return 1;
}
