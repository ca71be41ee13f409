#pragma once

#include <span>

namespace Tervalon::Harbour
{
// Interface languages, in column order: en, zh-Hans, de, ja, ko, pl, fr, es,
// pt-BR, uk, et, fi. Column 0, English, is the fallback for everything else.
inline constexpr int LabelLanguages = 12;

// One label: its upper snake case key and its UTF-8 text in every language.
struct HarbourLabelRow
{
	const char* Key;
	const char* Text[LabelLanguages];
};

// Every label, sorted by key in byte order. Constant for the life of the program.
std::span<const HarbourLabelRow> HarbourLabelRows();

// The text of Key in Column (column 0 when Column is out of range). A key the
// table does not hold comes back as the very same pointer, so a missing label
// shows up on screen as its key instead of as a blank.
const char* HarbourLabel(const char* Key, int Column);

// A crew line: Line names the voice and the notice text, Radio the subtitle
// shown while the voice plays.
struct RadioCue
{
	const char* Line;
	const char* Radio;
};

inline constexpr RadioCue RadioCues[6] = {
	{"CREW_HARBOUR", "RADIO_CREW_HARBOUR"},
	{"CREW_LIGHTHOUSE", "RADIO_CREW_LIGHTHOUSE"},
	{"CREW_WAYPOINT", "RADIO_CREW_WAYPOINT"},
	{"RELIEF_RESCUE_PICKUP", "RADIO_RELIEF_RESCUE_PICKUP"},
	{"RELIEF_RESCUE_SHELTER", "RADIO_RELIEF_RESCUE_SHELTER"},
	{"CREW_SAFE_ASHORE", "RADIO_CREW_SAFE_ASHORE"},
};
} // namespace Tervalon::Harbour
