#pragma once

#include <cstdint>

namespace Tervalon::Harbour
{
// The player's ten settings. The field order is the settings page's item order.
struct Preferences
{
	std::int32_t HudPercent = 100; // 80 to 135
	bool Subtitles = true;
	bool MinimalHud = false;
	bool Sound = true;
	std::int32_t Camera = 0;       // 0 chase, 1 high, 2 cockpit
	std::int32_t Language = 0;     // a column of the label table, 0 to 11
	std::int32_t ColourVision = 0; // 0 Standard, 1 Deuteranopia, 2 Protanopia, 3 Tritanopia
	std::int32_t SafeMargin = 0;   // percent of the screen, 0 to 10
	bool AutoHover = true;
	bool Portable40 = false;

	// Steps item 0 to 9 in direction delta as the settings page does: the two
	// numeric settings stop at their ends, the cyclic ones wrap, switches flip.
	// An unknown item changes nothing.
	void Adjust(int item, int delta);
};
} // namespace Tervalon::Harbour
