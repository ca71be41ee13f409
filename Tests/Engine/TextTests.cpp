/*
 * Pins down how the engine's strings are formatted, converted, compared and joined, and how values
 * and switches are found in a command line. Resulting text is converted to UTF-8 before it is
 * compared with a plain literal. The command-line tests pass in their own text, so they do not
 * depend on how the test program was started.
 */
#include "CoreMinimal.h"
#include "Misc/CommandLine.h"
#include "Misc/Parse.h"

#include <gtest/gtest.h>

TEST(StringFormat, PrintfWritesTheGameFormats)
{
	struct FCase
	{
		FString Got;
		const char* Expected;
	};
	// The numbers sit on edges. 9007199254740993 is 2^53 + 1, which a double cannot hold, so
	// integers must not pass through one. 2.5 is an exact tie and goes to the even 2, while 1.005
	// is stored slightly below its written value and gives 1.00.
	const FCase Cases[] = {
		{FString::Printf(TEXT("%s=%d"), TEXT("r.RDG.ParallelExecute"), 1), "r.RDG.ParallelExecute=1"},
		{FString::Printf(TEXT("%u-%s.sav"), 4294967295u, TEXT("exit")), "4294967295-exit.sav"},
		{FString::Printf(TEXT("%lld %llu"), -9007199254740993LL, 18446744073709551615ULL), "-9007199254740993 18446744073709551615"},
		{FString::Printf(TEXT("%.0f|%.1f|%.2f|%.9f"), 2.5, -0.05, 1.005, 1.0 / 3.0), "2|-0.1|1.00|0.333333333"},
		{FString::Printf(TEXT("%02d:%02d"), 5, 7), "05:07"},
		{FString::Printf(TEXT("100%% %d%%"), 40), "100% 40%"},
		{FString::Printf(TEXT("%d,%s,%.9f"), 3, TEXT("storm"), 16.666666667), "3,storm,16.666666667"},
		{FString::Printf(TEXT("%5d|%-5d|%05.1f"), 42, 42, 3.14159), "   42|42   |003.1"},
		{FString::Printf(TEXT("%s"), "utf8 \xC3\xA9"), "utf8 \xC3\xA9"},
	};
	for (const FCase& Case : Cases) EXPECT_EQ(std::string(Case.Expected), ToUtf8(Case.Got));
}

TEST(StringFormat, MismatchedOrMissingArgumentsStaySafe)
{
	// The floating-point argument is cut to 7 for %d, and the %s without an argument writes
	// nothing, which leaves the trailing space.
	EXPECT_EQ("7 ", ToUtf8(FString::Printf(TEXT("%d %s"), 7.9)));
	EXPECT_EQ("3.500000", ToUtf8(FString::Printf(TEXT("%f"), 3.5f)));
	EXPECT_EQ("(null)", ToUtf8(FString::Printf(TEXT("%s"), static_cast<const TCHAR*>(nullptr))));
	// An unknown conversion is copied to the output as it stands.
	EXPECT_EQ("%q", ToUtf8(FString::Printf(TEXT("%q"), 1)));
}

TEST(StringText, Utf8RoundTripKeepsSurrogatePairs)
{
	const std::string Text = "Tallinn \xE2\x86\x91 \xE5\x8C\x97\xE4\xBA\xAC \xF0\x9F\x9A\x81 \xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2";
	const FString Engine = FromUtf8(Text);
	EXPECT_EQ(Text, ToUtf8(Engine));
	// The helicopter emoji is one surrogate pair.
	EXPECT_EQ(0xD83D, Engine[Engine.Find(TEXT("\xD83D"), ESearchCase::CaseSensitive)]);
	// Half of a surrogate pair has no UTF-8 form, so it becomes the replacement character U+FFFD,
	// whose bytes are EF BF BD.
	EXPECT_EQ("\xEF\xBF\xBD", TervalonToUtf8(std::u16string(1, char16_t(0xD800))));
	// An overlong form of the slash, which UTF-8 forbids; both bytes together yield a single
	// replacement character.
	EXPECT_EQ(u"\xFFFD", TervalonFromUtf8("\xC0\xAF"));
}

TEST(StringText, ContainsStartsWithAndReplaceHonourCase)
{
	const FString Name(TEXT("/saves/HarbourQA/run.png"));
	EXPECT_TRUE(Name.Contains(TEXT("harbourqa"), ESearchCase::IgnoreCase));
	EXPECT_FALSE(Name.Contains(TEXT("harbourqa"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(Name.StartsWith(TEXT("/SAVES")));
	EXPECT_FALSE(Name.StartsWith(TEXT("/SAVES"), ESearchCase::CaseSensitive));
	EXPECT_EQ("a-b-c", ToUtf8(FString(TEXT("aXbxc")).Replace(TEXT("x"), TEXT("-"))));
	EXPECT_EQ("a-bxc", ToUtf8(FString(TEXT("aXbxc")).Replace(TEXT("X"), TEXT("-"), ESearchCase::CaseSensitive)));
	// The == operator ignores case while Equals without a second argument honours it, so one
	// cannot be swapped for the other.
	EXPECT_TRUE(FString(TEXT("Abc")) == FString(TEXT("aBC")));
	EXPECT_FALSE(FString(TEXT("Abc")).Equals(TEXT("aBC")));
}

TEST(StringText, PathJoinPutsOneSlashBetween)
{
	EXPECT_EQ("a/b", ToUtf8(FString(TEXT("a")) / TEXT("b")));
	EXPECT_EQ("a/b", ToUtf8(FString(TEXT("a/")) / TEXT("/b")));
	// An empty left side contributes no slash, so the result is not "//b".
	EXPECT_EQ("/b", ToUtf8(FString() / TEXT("/b")));
}

TEST(CommandLineParse, ValueIgnoresCaseStopsAtSeparatorsAndKeepsQuotedSpaces)
{
	const TCHAR* Line = TEXT("-NullRHI -harbourcheck=\"/tmp/my run/check.log\" -Culture=de-DE,x -ResX=640");
	FString Value;
	ASSERT_TRUE(FParse::Value(Line, TEXT("HarbourCheck="), Value));
	EXPECT_EQ("/tmp/my run/check.log", ToUtf8(Value));
	ASSERT_TRUE(FParse::Value(Line, TEXT("Culture="), Value));
	EXPECT_EQ("de-DE", ToUtf8(Value));
	// The type of the last argument selects the parsing: an int32 receives a number, an FString
	// the text.
	int32 Width = 0;
	ASSERT_TRUE(FParse::Value(Line, TEXT("ResX="), Width));
	EXPECT_EQ(640, Width);
	EXPECT_FALSE(FParse::Value(Line, TEXT("ResY="), Value));
	// A key must start its token: "Check=" is not inside "-harbourcheck=".
	EXPECT_FALSE(FParse::Value(Line, TEXT("Check="), Value));
}

TEST(CommandLineParse, ParamMatchesOnlyAWholeSwitch)
{
	const TCHAR* Line = TEXT("-NullRHI -HarbourVerifyLater -harbourfestival");
	EXPECT_TRUE(FParse::Param(Line, TEXT("NullRHI")));
	EXPECT_TRUE(FParse::Param(Line, TEXT("HarbourFestival")));
	// The line has a switch that begins with this name but goes on, so a prefix is not enough.
	EXPECT_FALSE(FParse::Param(Line, TEXT("HarbourVerify")));
	EXPECT_FALSE(FParse::Param(Line, TEXT("Null")));
}

TEST(CommandLineParse, ArgumentsWithSpacesSurviveTheJoin)
{
	// The path is one argument here, but its space would split it in the joined line.
	// BuildFromArgV has to mark it so that Value returns it whole.
	char Program[] = "game", A[] = "-HarbourCheck=/tmp/a b/c.log", B[] = "-NullRHI";
	char* Argv[] = {Program, A, B};
	const FString Line = FCommandLine::BuildFromArgV(3, Argv);
	FString Value;
	ASSERT_TRUE(FParse::Value(*Line, TEXT("HarbourCheck="), Value));
	EXPECT_EQ("/tmp/a b/c.log", ToUtf8(Value));
	EXPECT_TRUE(FParse::Param(*Line, TEXT("NullRHI")));
}
