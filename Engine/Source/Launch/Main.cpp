/*
 * Process entry point; the exit status comes straight from the guarded main.
 */
#include "LaunchEngine.h"

int main(int argc, char** argv)
{
	return TervalonGuardedMain(argc, argv);
}
