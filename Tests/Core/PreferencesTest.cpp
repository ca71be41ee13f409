/*
 * Drives Preferences::Adjust with item numbers and compares the whole object afterwards, so a
 * change to the wrong setting shows up as well. Field and Switch map an item number to the member
 * it should affect, and each test edits an expected copy through them. Numbers stop at their ends,
 * cycles wrap and switches flip.
 */
#include "HarbourPreferences.h"

#include <gtest/gtest.h>

#include <climits>

using Tervalon::Harbour::Preferences;

namespace
{
// The order is the contract: these values, 0 to 9, are the item numbers passed to Adjust, so
// moving an entry makes the tests address another setting.
enum Item
{
	HudPercent,
	Subtitles,
	MinimalHud,
	Sound,
	Camera,
	Language,
	ColourVision,
	SafeMargin,
	AutoHover,
	Portable40,
};

// Pass numeric items only: any item not listed, a switch included, ends up at SafeMargin.
std::int32_t& Field(Preferences& prefs, int item)
{
	switch (item)
	{
	case HudPercent: return prefs.HudPercent;
	case Camera: return prefs.Camera;
	case Language: return prefs.Language;
	case ColourVision: return prefs.ColourVision;
	default: return prefs.SafeMargin;
	}
}

// The counterpart for switches, where an unlisted item ends up at Portable40.
bool& Switch(Preferences& prefs, int item)
{
	switch (item)
	{
	case Subtitles: return prefs.Subtitles;
	case MinimalHud: return prefs.MinimalHud;
	case Sound: return prefs.Sound;
	case AutoHover: return prefs.AutoHover;
	default: return prefs.Portable40;
	}
}

// A field added to Preferences has to be added here too, or changes to it go unnoticed.
void ExpectSame(const Preferences& a, const Preferences& b)
{
	EXPECT_EQ(a.HudPercent, b.HudPercent);
	EXPECT_EQ(a.Subtitles, b.Subtitles);
	EXPECT_EQ(a.MinimalHud, b.MinimalHud);
	EXPECT_EQ(a.Sound, b.Sound);
	EXPECT_EQ(a.Camera, b.Camera);
	EXPECT_EQ(a.Language, b.Language);
	EXPECT_EQ(a.ColourVision, b.ColourVision);
	EXPECT_EQ(a.SafeMargin, b.SafeMargin);
	EXPECT_EQ(a.AutoHover, b.AutoHover);
	EXPECT_EQ(a.Portable40, b.Portable40);
}
} // namespace

TEST(PreferencesTest, DefaultsAreThePlayersFirstSettings)
{
	const Preferences prefs;
	EXPECT_EQ(prefs.HudPercent, 100);
	EXPECT_TRUE(prefs.Subtitles);
	EXPECT_FALSE(prefs.MinimalHud);
	EXPECT_TRUE(prefs.Sound);
	EXPECT_EQ(prefs.Camera, 0);
	EXPECT_EQ(prefs.Language, 0);
	EXPECT_EQ(prefs.ColourVision, 0);
	EXPECT_EQ(prefs.SafeMargin, 0);
	EXPECT_TRUE(prefs.AutoHover);
	EXPECT_FALSE(prefs.Portable40);
}

TEST(PreferencesTest, NumbersStepAndStopAtTheirEndsWhileCyclesWrap)
{
	struct Case
	{
		int Item;
		std::int32_t Before;
		int Delta;
		std::int32_t After;
	};
	// HudPercent moves by 5 within 80 to 135, so 82 - 5 = 77 stops at 80. Camera wraps over three
	// values: -7 - 1 = -8 becomes 1. The rows with INT_MAX and INT_MIN expect the result of exact
	// arithmetic, which does not fit in 32 bits: INT_MAX + 1 is 2147483648, and that leaves 2 when
	// divided by 3.
	const Case cases[] = {
		{HudPercent, 100, +1, 105},
		{HudPercent, 135, +1, 135},
		{HudPercent, 80, -1, 80},
		{HudPercent, 82, -1, 80},
		{HudPercent, INT_MAX, +1, 135},
		{HudPercent, INT_MIN, -1, 80},
		{HudPercent, 100, INT_MAX, 135},
		{HudPercent, 100, INT_MIN, 80},
		{SafeMargin, 10, +1, 10},
		{SafeMargin, 0, -1, 0},
		{SafeMargin, 4, +1, 5},
		{SafeMargin, INT_MAX, INT_MAX, 10},
		{SafeMargin, INT_MIN, INT_MIN, 0},
		{Camera, 2, +1, 0},
		{Camera, 0, -1, 2},
		{Camera, 0, +1, 1},
		{Camera, 5, +1, 0},
		{Camera, -7, -1, 1},
		{Camera, INT_MAX, +1, 2},
		{Camera, INT_MIN, -1, 0},
		{Language, 11, +1, 0},
		{Language, 0, -1, 11},
		{Language, 3, +1, 4},
		{ColourVision, 0, -1, 3},
		{ColourVision, 3, +1, 0},
		{ColourVision, 1, INT_MIN, 1},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "item " << c.Item << " from " << c.Before << " by " << c.Delta);
		Preferences prefs;
		Field(prefs, c.Item) = c.Before;
		// Copied after the starting value is set, so the two objects differ in the adjusted item
		// alone.
		Preferences expected = prefs;
		Field(expected, c.Item) = c.After;
		prefs.Adjust(c.Item, c.Delta);
		ExpectSame(prefs, expected);
	}
}

TEST(PreferencesTest, SwitchesFlipWhateverTheDirection)
{
	for (const int item : {Subtitles, MinimalHud, Sound, AutoHover, Portable40})
	{
		for (const int delta : {+1, -1, 0})
		{
			SCOPED_TRACE(testing::Message() << "item " << item << " by " << delta);
			Preferences prefs;
			Preferences expected = prefs;
			Switch(expected, item) = !Switch(expected, item);
			prefs.Adjust(item, delta);
			ExpectSame(prefs, expected);
			// A second call has to restore the first state, also with a delta of 0.
			Switch(expected, item) = !Switch(expected, item);
			prefs.Adjust(item, delta);
			ExpectSame(prefs, expected);
		}
	}
}

TEST(PreferencesTest, UnknownItemsChangeNothing)
{
	for (const int item : {-1, 10, INT_MIN, INT_MAX})
	{
		SCOPED_TRACE(item);
		Preferences prefs;
		// A value other than the default makes an accidental reset visible.
		prefs.Camera = 1;
		const Preferences before = prefs;
		prefs.Adjust(item, +1);
		ExpectSame(prefs, before);
	}
}
