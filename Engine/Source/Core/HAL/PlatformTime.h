// The monotonic clock.
#pragma once

#include "CoreMinimal.h"

struct FPlatformTime
{
	// Seconds since an arbitrary start, monotonic, nanosecond resolution.
	static double Seconds();
	// At one nanosecond per cycle a 32-bit count wraps after about 4.29 seconds; longer spans need
	// Cycles64.
	static uint32 Cycles();
	static uint64 Cycles64();
	// One cycle counts as one nanosecond, so ToMilliseconds turns 2,500,000 cycles into 2.5 ms.
	static double GetSecondsPerCycle() { return 1e-9; }
	static double GetSecondsPerCycle64() { return 1e-9; }
	static double ToMilliseconds(uint32 Cycles) { return Cycles * 1e-6; }
	static double ToMilliseconds64(uint64 Cycles) { return double(Cycles) * 1e-6; }
	static void SystemTime(int32& Year, int32& Month, int32& DayOfWeek, int32& Day, int32& Hour, int32& Min, int32& Sec, int32& MSec);
	static void UtcTime(int32& Year, int32& Month, int32& DayOfWeek, int32& Day, int32& Hour, int32& Min, int32& Sec, int32& MSec);
};

using FGenericPlatformTime = FPlatformTime;
