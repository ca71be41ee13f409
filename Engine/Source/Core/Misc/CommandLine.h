// The process command line as one engine string (arguments after the program name).
#pragma once

#include "CoreMinimal.h"

struct FCommandLine
{
	static const TCHAR* Get();
	static bool Set(const TCHAR* NewCommandLine);
	// Joins argv[1..] into one line; arguments with spaces keep them inside quotes.
	static FString BuildFromArgV(int32 ArgC, char** ArgV);
};
