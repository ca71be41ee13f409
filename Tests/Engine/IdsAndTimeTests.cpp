/*
 * Checks the text forms of identifiers and the conversions between dates, ticks, Unix seconds and
 * text. The identifier tests cover fresh random values and one fixed value whose digits can be
 * compared exactly; the date tests use fixed dates and one loose check of the running clock.
 */
#include "Misc/DateTime.h"
#include "Misc/Guid.h"

#include <gtest/gtest.h>

#include <set>

TEST(GuidText, NewGuidsAreThirtyTwoUpperCaseHexDigitsAndDiffer)
{
	std::set<std::string> Seen;
	for (int I = 0; I < 64; ++I)
	{
		FString Text;
		FGuid::NewGuid().AppendString(Text, EGuidFormats::Digits);
		ASSERT_EQ(32, Text.Len());
		for (TCHAR C : Text) ASSERT_TRUE((C >= u'0' && C <= u'9') || (C >= u'A' && C <= u'F')) << ToUtf8(Text);
		Seen.insert(ToUtf8(Text));
	}
	// A set drops duplicates, so 64 entries mean that all 64 texts differ.
	EXPECT_EQ(64u, Seen.size());
}

TEST(GuidText, ParseExactTakesOnlyTheExactForm)
{
	// Each of the four 32-bit parts prints as eight hex digits with leading zeros kept, so the
	// first becomes "01234567".
	const FGuid Known(0x01234567, 0x89ABCDEF, 0x0F1E2D3C, 0x4B5A6978);
	// Lower case is accepted. Text of 31 or 33 digits, hyphens, a letter beyond F and a trailing
	// newline are refused, so callers must trim their input first.
	const std::pair<const TCHAR*, bool> Cases[] = {
		{TEXT("0123456789ABCDEF0F1E2D3C4B5A6978"), true},
		{TEXT("0123456789abcdef0f1e2d3c4b5a6978"), true},
		{TEXT("0123456789ABCDEF0F1E2D3C4B5A697"), false},
		{TEXT("0123456789ABCDEF0F1E2D3C4B5A69788"), false},
		{TEXT("01234567-89AB-CDEF-0F1E-2D3C4B5A6978"), false},
		{TEXT("0123456789ABCDEF0F1E2D3C4B5A697G"), false},
		{TEXT("0123456789ABCDEF0F1E2D3C4B5A6978\n"), false},
	};
	for (const auto& [Text, bAccepted] : Cases)
	{
		FGuid Parsed;
		EXPECT_EQ(bAccepted, FGuid::ParseExact(Text, EGuidFormats::Digits, Parsed)) << ToUtf8(FString(Text));
		if (bAccepted)
		{
			EXPECT_EQ(Known, Parsed);
		}
	}
	EXPECT_EQ("0123456789ABCDEF0F1E2D3C4B5A6978", ToUtf8(Known.ToString()));
	EXPECT_EQ("01234567-89AB-CDEF-0F1E-2D3C4B5A6978", ToUtf8(Known.ToString(EGuidFormats::DigitsWithHyphens)));
}

TEST(DateTimeConversions, TicksUnixSecondsAndText)
{
	const FDateTime Epoch(1970, 1, 1);
	EXPECT_EQ(621355968000000000LL, Epoch.GetTicks());
	EXPECT_EQ(0, Epoch.ToUnixTimestamp());
	const FDateTime Leap(2024, 2, 29, 23, 59, 58, 999);
	EXPECT_EQ(1709251198, Leap.ToUnixTimestamp());
	EXPECT_EQ("20240229235958", ToUtf8(Leap.ToString(TEXT("%Y%m%d%H%M%S"))));
	EXPECT_EQ("2024.02.29-23.59.58", ToUtf8(Leap.ToString()));
	// A tick is 100 nanoseconds, so 10000000 make one second. Dividing and multiplying again
	// removes the 999 ms, which a timestamp in whole seconds cannot carry.
	EXPECT_EQ(Leap.GetTicks() / 10000000 * 10000000, FDateTime::FromUnixTimestamp(1709251198).GetTicks());
	// One period of 72 hours after the epoch.
	EXPECT_EQ(259200, FDateTime(1970, 1, 4).ToUnixTimestamp());
	// An impossible date is the zero date, not a wrapped one.
	EXPECT_EQ(0, FDateTime(2023, 2, 29).GetTicks());
	// Just before the epoch rounds down.
	EXPECT_EQ(-1, FDateTime(Epoch.GetTicks() - 1).ToUnixTimestamp());
	const int64 Now = FDateTime::UtcNow().ToUnixTimestamp();
	// 1700000000 falls in November 2023; a machine whose clock is set earlier fails here.
	EXPECT_GT(Now, 1700000000);
}
