/*
 * Stores a moment as a count of 100-nanosecond ticks since 0001-01-01 and converts it to and from
 * calendar fields, Unix seconds and text. Everything calendar-related passes through a day count:
 * construction turns a date into days and then ticks, while GetDate divides the ticks back into
 * days and searches for the year and month. Formatting builds on GetDate, and the ISO forms build
 * on formatting and validation. No time zone is stored, so callers must know whether a value is
 * UTC or local.
 */
#include "Misc/DateTime.h"

#include <chrono>
#include <ctime>

namespace
{
// Ticks from 0001-01-01 to 1970-01-01, the bridge between this scale and Unix time.
constexpr int64 UnixEpochTicks = 621355968000000000LL;

// Days since 0001-01-01 of a proleptic Gregorian date.
int64 DaysFromCivil(int32 Year, int32 Month, int32 Day)
{
	int64 Days = 0;
	const int64 Y = Year - 1;
	// Counts the full years before Year, plus their leap days. For 2000-03-01, Y is 1999: 729635 +
	// 499 - 19 + 4 = 730119. March adds 59 and the leap day 1, giving 730179.
	Days += Y * 365 + Y / 4 - Y / 100 + Y / 400;
	static const int32 Cumulative[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
	// Month indexes the table directly, so it must already be 1 to 12.
	Days += Cumulative[Month - 1];
	if (Month > 2 && FDateTime::IsLeapYear(Year)) Days += 1;
	return Days + (Day - 1);
}
}

bool FDateTime::IsLeapYear(int32 Year)
{
	// Century years are leap years only when divisible by 400: 2000 is one, 1900 is not.
	return (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
}

int32 FDateTime::DaysInMonth(int32 Year, int32 Month)
{
	static const int32 Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
	if (Month < 1 || Month > 12) return 0;
	return Month == 2 && IsLeapYear(Year) ? 29 : Days[Month - 1];
}

bool FDateTime::Validate(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second, int32 Millisecond)
{
	return Year >= 1 && Year <= 9999 && Month >= 1 && Month <= 12 && Day >= 1 && Day <= DaysInMonth(Year, Month) && Hour >= 0
		&& Hour <= 23 && Minute >= 0 && Minute <= 59 && Second >= 0 && Second <= 59 && Millisecond >= 0 && Millisecond <= 999;
}

FDateTime::FDateTime(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second, int32 Millisecond)
{
	// Bad fields are not reported and Ticks is not computed, so a caller that must detect them
	// calls Validate itself, as ParseIso8601 does.
	if (!Validate(Year, Month, Day, Hour, Minute, Second, Millisecond)) return;
	Ticks = DaysFromCivil(Year, Month, Day) * ETimespan::TicksPerDay + Hour * ETimespan::TicksPerHour + Minute * ETimespan::TicksPerMinute
		+ Second * ETimespan::TicksPerSecond + Millisecond * ETimespan::TicksPerMillisecond;
}

FDateTime FDateTime::UtcNow()
{
	const auto Since = std::chrono::system_clock::now().time_since_epoch();
	const int64 Hundreds = std::chrono::duration_cast<std::chrono::nanoseconds>(Since).count() / 100;
	return FDateTime(UnixEpochTicks + Hundreds);
}

FDateTime FDateTime::Now()
{
	const std::time_t Seconds = std::time(nullptr);
	std::tm Local{};
	localtime_r(&Seconds, &Local);
	// tm_gmtoff is the local offset in seconds east of UTC, with daylight saving included. The
	// result is local clock time, so ToUnixTimestamp on it would be off by that offset.
	return FDateTime(UtcNow().Ticks + static_cast<int64>(Local.tm_gmtoff) * ETimespan::TicksPerSecond);
}

FDateTime FDateTime::FromUnixTimestamp(int64 UnixTime)
{
	return FDateTime(UnixEpochTicks + UnixTime * ETimespan::TicksPerSecond);
}

int64 FDateTime::ToUnixTimestamp() const
{
	// One tick before 1970 gives -1, not 0, because the negative branch rounds the magnitude up.
	const int64 Delta = Ticks - UnixEpochTicks;
	// Whole seconds, rounded down (also before 1970).
	return Delta >= 0 ? Delta / ETimespan::TicksPerSecond : -((-Delta + ETimespan::TicksPerSecond - 1) / ETimespan::TicksPerSecond);
}

void FDateTime::GetDate(int32& Year, int32& Month, int32& Day) const
{
	int64 Days = Ticks / ETimespan::TicksPerDay;
	// Dividing by 366 can guess too early a year but never too late, so the loop below needs to
	// step only forward. Day 730179 starts at 1996 and moves up to 2000.
	int32 Y = static_cast<int32>(Days / 366) + 1;
	while (DaysFromCivil(Y + 1, 1, 1) <= Days) ++Y;
	Days -= DaysFromCivil(Y, 1, 1);
	int32 M = 1;
	// Days is now zero-based within the year. For 60 in a leap year, January takes 31 and February
	// 29, leaving 0: March 1.
	while (M < 12 && Days >= DaysInMonth(Y, M))
	{
		Days -= DaysInMonth(Y, M);
		++M;
	}
	Year = Y;
	Month = M;
	Day = static_cast<int32>(Days) + 1;
}

int32 FDateTime::GetYear() const
{
	int32 Y, M, D;
	GetDate(Y, M, D);
	return Y;
}

int32 FDateTime::GetMonth() const
{
	int32 Y, M, D;
	GetDate(Y, M, D);
	return M;
}

int32 FDateTime::GetDay() const
{
	int32 Y, M, D;
	GetDate(Y, M, D);
	return D;
}

int32 FDateTime::GetDayOfYear() const
{
	// The difference is zero-based, hence the added 1: March 1 of a leap year is day 61.
	return static_cast<int32>(Ticks / ETimespan::TicksPerDay - DaysFromCivil(GetYear(), 1, 1)) + 1;
}

FString FDateTime::ToString() const
{
	return ToString(TEXT("%Y.%m.%d-%H.%M.%S"));
}

FString FDateTime::ToString(const TCHAR* Format) const
{
	static const TCHAR* const DayNames[] = {TEXT("Mon"), TEXT("Tue"), TEXT("Wed"), TEXT("Thu"), TEXT("Fri"), TEXT("Sat"), TEXT("Sun")};
	static const TCHAR* const LongDayNames[] = {TEXT("Monday"), TEXT("Tuesday"), TEXT("Wednesday"), TEXT("Thursday"), TEXT("Friday"),
		TEXT("Saturday"), TEXT("Sunday")};
	int32 Y, M, D;
	GetDate(Y, M, D);
	// 0001-01-01 is a Monday in this calendar, so the remainder indexes tables that start on
	// Monday. Day 730179 gives 2, Wednesday.
	const int32 Weekday = static_cast<int32>((Ticks / ETimespan::TicksPerDay) % 7);
	FString Out;
	for (const TCHAR* P = Format; P && *P; ++P)
	{
		// A percent sign at the very end has no letter after it and is copied as plain text.
		if (*P != u'%' || !P[1])
		{
			Out += *P;
			continue;
		}
		switch (*++P)
		{
		case u'a': Out += DayNames[Weekday]; break;
		case u'A': Out += LongDayNames[Weekday]; break;
		case u'd': Out += FString::Printf(TEXT("%02d"), D); break;
		case u'D': Out += FString::Printf(TEXT("%03d"), GetDayOfYear()); break;
		case u'm': Out += FString::Printf(TEXT("%02d"), M); break;
		case u'y': Out += FString::Printf(TEXT("%02d"), Y % 100); break;
		case u'Y': Out += FString::Printf(TEXT("%04d"), Y); break;
		// On the 12-hour clock, hours 0 and 12 both print as 12, and 13 prints as 01.
		case u'h': Out += FString::Printf(TEXT("%02d"), GetHour() % 12 == 0 ? 12 : GetHour() % 12); break;
		case u'H': Out += FString::Printf(TEXT("%02d"), GetHour()); break;
		case u'M': Out += FString::Printf(TEXT("%02d"), GetMinute()); break;
		case u'S': Out += FString::Printf(TEXT("%02d"), GetSecond()); break;
		case u's': Out += FString::Printf(TEXT("%03d"), GetMillisecond()); break;
		case u'p': Out += GetHour() < 12 ? TEXT("AM") : TEXT("PM"); break;
		// An unknown letter is printed without its percent sign, which also makes "%%" come out as
		// "%".
		default: Out += *P; break;
		}
	}
	return Out;
}

FString FDateTime::ToIso8601() const
{
	// The Z is literal text and nothing is converted, so the value should already be UTC.
	return ToString(TEXT("%Y-%m-%dT%H:%M:%S.%sZ"));
}

bool FDateTime::ParseIso8601(const TCHAR* Text, FDateTime& OutDateTime)
{
	const FString S(Text);
	// Fields are read from fixed columns that end at character 19. Later text, such as fractions
	// or a zone, does not affect the result.
	if (S.Len() < 19) return false;
	const auto Field = [&S](int32 At, int32 Count) { return FCString::Atoi(*S.Mid(At, Count)); };
	const FDateTime Parsed(Field(0, 4), Field(5, 2), Field(8, 2), Field(11, 2), Field(14, 2), Field(17, 2));
	if (!Validate(Field(0, 4), Field(5, 2), Field(8, 2), Field(11, 2), Field(14, 2), Field(17, 2), 0)) return false;
	OutDateTime = Parsed;
	return true;
}
