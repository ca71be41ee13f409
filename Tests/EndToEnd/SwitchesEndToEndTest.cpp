// Malformed numbers given to the real game: refused at start with status 2 and one line.
// (The runner gives -ExitAfterFrames= and -FixedDeltaTime= itself; the session tests cover them.)
#include "GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace HarbourEndToEnd;

namespace
{
struct MalformedCase
{
	const char* Name;
	// A case sets either the script line or the switch and leaves the other null, and the test
	// skips whichever is null.
	const char* ScriptLine;
	const char* Switch;
	friend void PrintTo(const MalformedCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

// The values sit just past a limit: 9223372036854775807 is 2^63 - 1, which still fits 64 signed
// bits yet is no usable frame, and 2147483648 is one more than a signed 32-bit number holds.
// 18446744073709551617 is 2^64 + 1, so a parser that wrapped round would read it as a side of 1.
const MalformedCase Cases[] = {
	{"ScriptFrameAtTheLargestWholeNumber", "9223372036854775807 press W", nullptr},
	{"ScriptFrameBeyondTheWholeNumbers", "9223372036854775808 press W", nullptr},
	{"ScriptFrameBeyondTheFrameRange", "2147483648 down W", nullptr},
	{"SideBelowTheWholeNumbers", nullptr, "-ResY=-9223372036854775809"},
	{"SideBeyondTheWholeNumbers", nullptr, "-ResX=18446744073709551617"},
};

class MalformedNumbers : public testing::TestWithParam<MalformedCase>
{
};

TEST_P(MalformedNumbers, AreRefusedWithStatusTwoAndOneLine)
{
	GameRun Game;
	if (GetParam().ScriptLine)
	{
		Game.SetInput({"0 press Up", GetParam().ScriptLine});
	}
	std::vector<std::string> Arguments = {"-Culture=en"};
	if (GetParam().Switch)
	{
		Arguments.push_back(GetParam().Switch);
	}
	EXPECT_EQ(Game.Run(Arguments, 3), 2) << Game.Output();
	const std::string Output = Game.Output();
	// Exactly one newline is wanted, so a silent refusal fails as well.
	EXPECT_EQ(1, std::count(Output.begin(), Output.end(), '\n')) << Output;
}

INSTANTIATE_TEST_SUITE_P(Switches, MalformedNumbers, testing::ValuesIn(Cases), [](const auto& Info) { return std::string(Info.param.Name); });
}
