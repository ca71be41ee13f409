// Dates as 100-nanosecond ticks since 0001-01-01 00:00 (proleptic Gregorian, UTC).
#pragma once

#include "CoreMinimal.h"
#include "Misc/Timespan.h"

// The tick count is the only state. Calendar and clock fields are worked out from it on request,
// and comparisons and arithmetic act on the count directly.
struct FDateTime
{
	constexpr FDateTime() = default;
	// Takes the ticks as given, with no range check.
	constexpr explicit FDateTime(int64 InTicks) : Ticks(InTicks) {}
	FDateTime(int32 Year, int32 Month, int32 Day, int32 Hour = 0, int32 Minute = 0, int32 Second = 0, int32 Millisecond = 0);

	static FDateTime UtcNow();
	static FDateTime Now();
	static FDateTime FromUnixTimestamp(int64 UnixTime);
	static bool Validate(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second, int32 Millisecond);
	static bool IsLeapYear(int32 Year);
	static int32 DaysInMonth(int32 Year, int32 Month);
	static FDateTime MinValue() { return FDateTime(0); }
	// 3652059 is the number of days in the years 1 to 9999, so one tick less than that is the last
	// tick of 9999-12-31.
	static FDateTime MaxValue() { return FDateTime(3652059 * ETimespan::TicksPerDay - 1); }

	int64 GetTicks() const { return Ticks; }
	// Whole seconds since 1970-01-01 00:00, rounded down.
	int64 ToUnixTimestamp() const;
	int32 GetYear() const;
	int32 GetMonth() const;
	int32 GetDay() const;
	// Tick 0 is a midnight, so whole hours modulo 24 give the hour of the day. At 14:30 on the
	// first day, 522000000000 ticks give 14 here and 870 minutes, modulo 60, give 30 in GetMinute.
	// The remainders fall in the normal clock ranges only while Ticks is not negative.
	int32 GetHour() const { return static_cast<int32>((Ticks / ETimespan::TicksPerHour) % 24); }
	int32 GetMinute() const { return static_cast<int32>((Ticks / ETimespan::TicksPerMinute) % 60); }
	int32 GetSecond() const { return static_cast<int32>((Ticks / ETimespan::TicksPerSecond) % 60); }
	int32 GetMillisecond() const { return static_cast<int32>((Ticks / ETimespan::TicksPerMillisecond) % 1000); }
	int32 GetDayOfYear() const;
	void GetDate(int32& Year, int32& Month, int32& Day) const;

	// "%Y.%m.%d-%H.%M.%S" by default; %Y %y %m %d %D(day of year) %H %h %M %S %s(ms) %a %A %p %%.
	FString ToString() const;
	FString ToString(const TCHAR* Format) const;
	// "2026-12-21T14:30:00.000Z"
	FString ToIso8601() const;
	static bool ParseIso8601(const TCHAR* Text, FDateTime& OutDateTime);

	FDateTime operator+(const FTimespan& Span) const { return FDateTime(Ticks + Span.Ticks); }
	FDateTime operator-(const FTimespan& Span) const { return FDateTime(Ticks - Span.Ticks); }
	// Negative when Other is the later date.
	FTimespan operator-(const FDateTime& Other) const { return FTimespan(Ticks - Other.Ticks); }
	bool operator==(const FDateTime& O) const { return Ticks == O.Ticks; }
	bool operator!=(const FDateTime& O) const { return Ticks != O.Ticks; }
	bool operator<(const FDateTime& O) const { return Ticks < O.Ticks; }
	bool operator<=(const FDateTime& O) const { return Ticks <= O.Ticks; }
	bool operator>(const FDateTime& O) const { return Ticks > O.Ticks; }
	bool operator>=(const FDateTime& O) const { return Ticks >= O.Ticks; }

private:
	// The default of 0 equals MinValue(), so a default-constructed date cannot be told apart from
	// 0001-01-01 00:00.
	int64 Ticks = 0;
};
