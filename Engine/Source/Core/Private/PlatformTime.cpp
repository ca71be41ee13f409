/*
 * Offers two kinds of time. Seconds and the cycle counters use the monotonic clock, which suits
 * measuring intervals but says nothing about the date. SystemTime and UtcTime read the wall clock
 * through Split, and that clock can jump when it is adjusted.
 */
#include "HAL/PlatformTime.h"

#include <ctime>
#include <sys/time.h>

double FPlatformTime::Seconds()
{
	timespec Now{};
	clock_gettime(CLOCK_MONOTONIC, &Now);
	return static_cast<double>(Now.tv_sec) + static_cast<double>(Now.tv_nsec) * 1e-9;
}

uint64 FPlatformTime::Cycles64()
{
	timespec Now{};
	clock_gettime(CLOCK_MONOTONIC, &Now);
	// One cycle is one nanosecond.
	return static_cast<uint64>(Now.tv_sec) * 1000000000ull + static_cast<uint64>(Now.tv_nsec);
}

uint32 FPlatformTime::Cycles()
{
	// Keeps the low 32 bits, which wrap about every 4.29 seconds. Unsigned subtraction still gives
	// the right difference for shorter intervals.
	return static_cast<uint32>(Cycles64());
}

namespace
{
void Split(bool bUtc, int32& Year, int32& Month, int32& DayOfWeek, int32& Day, int32& Hour, int32& Min, int32& Sec, int32& MSec)
{
	timeval Now{};
	// One reading supplies both the seconds and the milliseconds, so they belong to the same
	// instant.
	gettimeofday(&Now, nullptr);
	std::tm Parts{};
	const std::time_t Seconds = Now.tv_sec;
	if (bUtc) gmtime_r(&Seconds, &Parts);
	else localtime_r(&Seconds, &Parts);
	// tm counts years from 1900 and months from 0, so 124 and 0 become January 2024. The weekday
	// stays as it is, with 0 for Sunday.
	Year = Parts.tm_year + 1900;
	Month = Parts.tm_mon + 1;
	DayOfWeek = Parts.tm_wday;
	Day = Parts.tm_mday;
	Hour = Parts.tm_hour;
	Min = Parts.tm_min;
	Sec = Parts.tm_sec;
	MSec = static_cast<int32>(Now.tv_usec / 1000);
}
}

void FPlatformTime::SystemTime(int32& Year, int32& Month, int32& DayOfWeek, int32& Day, int32& Hour, int32& Min, int32& Sec, int32& MSec)
{
	Split(false, Year, Month, DayOfWeek, Day, Hour, Min, Sec, MSec);
}

void FPlatformTime::UtcTime(int32& Year, int32& Month, int32& DayOfWeek, int32& Day, int32& Hour, int32& Min, int32& Sec, int32& MSec)
{
	Split(true, Year, Month, DayOfWeek, Day, Hour, Min, Sec, MSec);
}
