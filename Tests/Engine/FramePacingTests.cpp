#include "FramePacing.h"

#include <gtest/gtest.h>

#include <limits>

using Tervalon::Platform::EVSync;

TEST(FramePacing, EachKindOfRunWaitsTheWayAPlayerExpects)
{
	struct FCase
	{
		const char* What;
		FFramePacingInputs Inputs;
		FFramePacing Expected;
	};
	const float NoCap = 0.0f;
	const FCase Cases[] = {
		{"window, no cap: vertical sync paces it", {true, false, NoCap, false}, {EVSync::Adaptive, 0.0}},
		{"window, 40 Hz preset: the schedule holds the cap exactly", {true, false, 40.0f, false}, {EVSync::Off, 40.0}},
		{"window without vertical sync: paced like offscreen", {true, true, NoCap, false}, {EVSync::Off, 60.0}},
		{"window without vertical sync, capped", {true, true, 40.0f, false}, {EVSync::Off, 40.0}},
		{"offscreen, no cap: 60 Hz, not flat out", {false, false, NoCap, false}, {EVSync::Off, 60.0}},
		{"offscreen, capped", {false, false, 40.0f, false}, {EVSync::Off, 40.0}},
		{"offscreen, a cap above 60 holds", {false, false, 144.0f, false}, {EVSync::Off, 144.0}},
		{"fixed step in a window never waits", {true, false, NoCap, true}, {EVSync::Off, 0.0}},
		{"fixed step ignores the cap", {true, false, 40.0f, true}, {EVSync::Off, 0.0}},
		{"fixed step offscreen never waits", {false, false, NoCap, true}, {EVSync::Off, 0.0}},
		{"a negative cap is no cap", {true, false, -5.0f, false}, {EVSync::Adaptive, 0.0}},
		{"an endless cap is no cap", {false, false, std::numeric_limits<float>::infinity(), false}, {EVSync::Off, 60.0}},
		{"a cap that is not a number is no cap", {true, false, std::numeric_limits<float>::quiet_NaN(), false}, {EVSync::Adaptive, 0.0}},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(ChooseFramePacing(Case.Inputs), Case.Expected) << Case.What;
	}
}
