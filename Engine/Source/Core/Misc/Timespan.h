/*
 * Represents a length of time as a signed 64-bit count of ticks and supplies the unit constants
 * that date arithmetic shares. Factories and constructors convert to ticks once, and sums and
 * comparisons then work on whole ticks without rounding.
 */
#pragma once

#include "CoreMinimal.h"

// 100-nanosecond ticks.

namespace ETimespan
{
inline constexpr int64 TicksPerMicrosecond = 10;
inline constexpr int64 TicksPerMillisecond = 10000;
inline constexpr int64 TicksPerSecond = 10000000;
inline constexpr int64 TicksPerMinute = 600000000;
inline constexpr int64 TicksPerHour = 36000000000;
inline constexpr int64 TicksPerDay = 864000000000;
}

struct FTimespan
{
	int64 Ticks = 0;

	constexpr FTimespan() = default;
	constexpr explicit FTimespan(int64 InTicks) : Ticks(InTicks) {}
	// Parts are summed, not range-checked, so 90 minutes equals 1 hour 30 minutes (54000000000
	// ticks). The int64 constants widen each product before it can overflow 32 bits.
	constexpr FTimespan(int32 Hours, int32 Minutes, int32 Seconds)
		: Ticks(Hours * ETimespan::TicksPerHour + Minutes * ETimespan::TicksPerMinute + Seconds * ETimespan::TicksPerSecond) {}
	// The cast drops any fraction of a tick, rounding toward zero: 1.5 seconds gives 15000000
	// ticks.
	static FTimespan FromSeconds(double Seconds) { return FTimespan(static_cast<int64>(Seconds * ETimespan::TicksPerSecond)); }
	static FTimespan FromMilliseconds(double Ms) { return FTimespan(static_cast<int64>(Ms * ETimespan::TicksPerMillisecond)); }
	int64 GetTicks() const { return Ticks; }
	double GetTotalSeconds() const { return double(Ticks) / ETimespan::TicksPerSecond; }
	double GetTotalMilliseconds() const { return double(Ticks) / ETimespan::TicksPerMillisecond; }
	FTimespan operator+(const FTimespan& O) const { return FTimespan(Ticks + O.Ticks); }
	FTimespan operator-(const FTimespan& O) const { return FTimespan(Ticks - O.Ticks); }
	bool operator==(const FTimespan& O) const { return Ticks == O.Ticks; }
	bool operator<(const FTimespan& O) const { return Ticks < O.Ticks; }
};
