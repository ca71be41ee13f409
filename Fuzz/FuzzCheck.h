// A property the reader promises: when it does not hold, the run stops at once so that the
// fuzzer keeps the input and the replay of the corpus fails.
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(Condition)                                                                      \
	do                                                                                             \
	{                                                                                              \
		if (!(Condition))                                                                          \
		{                                                                                          \
			std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #Condition); \
			std::abort();                                                                          \
		}                                                                                          \
	} while (false)
