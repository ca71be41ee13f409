/*
 * Applies one step of the settings page to the matching preference. The item number picks the
 * field; numeric settings go through Clamped and cyclic ones through Wrapped, while switches flip
 * whatever delta is.
 */
#include "HarbourPreferences.h"

#include <algorithm>

namespace Tervalon::Harbour
{
namespace
{
// 64-bit sums: a stored value or delta near the int32 limits must not overflow.
std::int32_t Clamped(std::int32_t value, std::int64_t change, std::int64_t low, std::int64_t high)
{
	return static_cast<std::int32_t>(std::clamp(std::int64_t{value} + change, low, high));
}

std::int32_t Wrapped(std::int32_t value, int delta, std::int64_t count)
{
	// The remainder keeps the sign of the sum: value 0, delta -1 and count 3 give -1, which
	// becomes 2.
	const std::int64_t rest = (std::int64_t{value} + delta) % count;
	return static_cast<std::int32_t>(rest < 0 ? rest + count : rest);
}
} // namespace

void Preferences::Adjust(int item, int delta)
{
	switch (item)
	{
	case 0: HudPercent = Clamped(HudPercent, std::int64_t{5} * delta, 80, 135); break;
	case 1: Subtitles = !Subtitles; break;
	case 2: MinimalHud = !MinimalHud; break;
	case 3: Sound = !Sound; break;
	case 4: Camera = Wrapped(Camera, delta, 3); break;
	case 5: Language = Wrapped(Language, delta, 12); break;
	case 6: ColourVision = Wrapped(ColourVision, delta, 4); break;
	case 7: SafeMargin = Clamped(SafeMargin, delta, 0, 10); break;
	case 8: AutoHover = !AutoHover; break;
	case 9: Portable40 = !Portable40; break;
	default: break;
	}
}
} // namespace Tervalon::Harbour
