// The launcher: boots the engine from a command line, runs the frame loop, tears down.
#pragma once

// Runs the whole game; returns the process exit status (2 for a refused command line or
// input script).
int TervalonGuardedMain(int ArgC, char** ArgV);
