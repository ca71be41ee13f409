/*
 * Compares the label table with a hand-kept list of keys and English texts, then checks the lookup
 * built on it. ShownEnglish and UnshownKeys together form the complete key set, so adding or
 * removing a label means changing one of them and the expected total. Texts are checked column by
 * column, with column 0 as the English reference, for valid UTF-8 and matching placeholders. The
 * lookup tests rely on one rule: an unknown key comes back as the very pointer passed in, which is
 * also how the radio cue test detects a missing text.
 */
#include "HarbourLabels.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using Tervalon::Harbour::HarbourLabel;
using Tervalon::Harbour::HarbourLabelRow;
using Tervalon::Harbour::HarbourLabelRows;
using Tervalon::Harbour::LabelLanguages;
using Tervalon::Harbour::RadioCues;

namespace
{
// The English texts the game shows: menus, HUD, notices and other areas' tests
// compare against these exact strings.
const std::pair<const char*, const char*> ShownEnglish[] = {
	{"CITY_OPEN_POSTCARD", "View postcard"},
	{"CITY_PHOTO_ERROR", "Check the photo file"},
	{"CITY_PHOTO_VIEW", "Fly to the photo viewpoint"},
	{"CITY_POSTCARDS", "Postcards"},
	{"CREW_HARBOUR", "The harbour is in view."},
	{"CREW_LIGHTHOUSE", "There is the lighthouse."},
	{"CREW_SAFE_ASHORE", "The passenger is ashore at Waterfront."},
	{"CREW_WAYPOINT", "Navigation waypoint recorded."},
	{"DECK_HEIGHT", "Height above deck"},
	{"FESTIVAL_RESCUE", "Rescue demo"},
	{"GROUND_SPEED", "Ground speed"},
	{"HARBOUR_CONTROLS", "WASD move   Q/E height   Space record"},
	{"HARBOUR_LIGHTHOUSE", "Lighthouse"},
	{"HARBOUR_MOORINGS", "Moorings"},
	{"HARBOUR_WATERFRONT", "Waterfront"},
	{"MENU_FREE_FLIGHT", "Free flight"},
	{"MENU_HARBOUR_ROUTE", "Return to harbour route"},
	{"MENU_PAUSE", "Pause"},
	{"MENU_QUIT", "Quit to Desktop"},
	{"MENU_RESET", "Restart"},
	{"MENU_RESUME", "Resume"},
	{"MENU_SETTINGS", "Settings"},
	{"MENU_START", "Start"},
	{"MENU_TAKE_PHOTO", "Take photo"},
	{"PASSENGER_ABOARD", "Passenger aboard"},
	{"PRACTICE_COMPLETE", "Practice complete. Press Enter or A to return."},
	{"PRACTICE_HOLD", "Release the controls and hover for two seconds."},
	{"PRACTICE_LAND", "Lower onto the pad [Q / LB] and release the controls."},
	{"PRACTICE_LIFT", "Climb two metres [E / RB]"},
	{"PRACTICE_TITLE", "Manual flight practice"},
	{"RADIO_CREW_HARBOUR", "[Pilot warns of light turbulence]"},
	{"RADIO_CREW_LIGHTHOUSE", "[Pilot remarks on the timing]"},
	{"RADIO_CREW_SAFE_ASHORE", "[Pilot expresses approval]"},
	{"RADIO_CREW_WAYPOINT", "[Crew acknowledges]"},
	{"RADIO_RELIEF_RESCUE_PICKUP", "[Crew urges everyone to keep moving]"},
	{"RADIO_RELIEF_RESCUE_SHELTER", "[Pilot welcomes passengers aboard]"},
	{"RELIEF_BANK", "Banked credits"},
	{"RELIEF_CLIP", "Record clip (15 s)"},
	{"RELIEF_CLIP_ERROR", "Clip recording stopped"},
	{"RELIEF_CLIP_SAVED", "Clip saved"},
	{"RELIEF_COLLECT", "Bank earnings and finish"},
	{"RELIEF_EXTEND", "Extend the shift"},
	{"RELIEF_FINISH_FIRST", "Finish the current shift first."},
	{"RELIEF_HANDOVER", "Confirm handover"},
	{"RELIEF_HOVER", "Auto hover"},
	{"RELIEF_MANUAL", "Manual flight"},
	{"RELIEF_NAVIGATOR", "Local navigator"},
	{"RELIEF_ORDER", "Crew handovers (72 h)"},
	{"RELIEF_PENDING", "Credits at risk"},
	{"RELIEF_PORTABLE", "Portable preset (40 Hz)"},
	{"RELIEF_PROFILE_BUSY", "Another game window is using this relief profile."},
	{"RELIEF_RESCUE", "Storm rescue"},
	{"RELIEF_RESCUE_PICKUP", "Pick up the passenger at the moorings."},
	{"RELIEF_RESCUE_SHELTER", "Take the passenger to shelter at Waterfront."},
	{"RELIEF_ROUTE", "Custom relief route"},
	{"RELIEF_ROUTE_ERROR", "Use 2 to 12 stops. Separate repeated stops, including the return leg."},
	{"RELIEF_ROUTE_FILE", "[L] Import JSON   [S] Export JSON"},
	{"RELIEF_ROUTE_HINT", "Choose 2 to 12 stops"},
	{"RELIEF_SAVE", "Save shift"},
	{"RELIEF_SAVE_ERROR", "Check the relief save file."},
	{"RELIEF_SHIFT", "Harbour relief shift"},
	{"RELIEF_STORE_PENDING", "Steam page pending"},
	{"RELIEF_TOW", "Emergency return (keep 40%)"},
	{"ROUTE_COMPLETE", "Supplies delivered. Passenger ashore."},
	{"ROUTE_DELIVER", "Deliver the supplies and pick up the lighthouse keeper."},
	{"ROUTE_PICKUP", "Collect lighthouse supplies at Waterfront."},
	{"ROUTE_RETURN", "Bring the lighthouse keeper to the moorings."},
	{"SET_CAMERA", "Camera"},
	{"SET_COLORBLIND_MODE", "Colour Vision Accessibility"},
	{"SET_FLIGHT_MODEL", "Flight Physics Preset"},
	{"SET_HUD_SCALE", "HUD Scale: {0}%"},
	{"SET_LANGUAGE", "Interface Language"},
	{"SET_MINIMAL_HUD", "Minimalist Cockpit HUD"},
	{"SET_SAFE_AREA", "Screen margins"},
	{"SET_SOUND", "Sound"},
	{"SET_SUBTITLES", "Crew & Radio Subtitles"},
	{"STORE_WISHLIST_CTA", "Wishlist Tervalon on Steam"},
};

// Keys kept in the table although nothing shows them yet.
const char* const UnshownKeys[] = {
	"AIRFRAME_LIGHT_TURBINE", "AIRFRAME_MARITIME_TWIN", "CABIN_BATTERY", "CABIN_DOORS",
	"CABIN_LIGHTS", "CABIN_SEATS", "CABIN_TEMPERATURE", "CABIN_VENTILATION", "HARBOUR_BOATHOUSE",
	"HARBOUR_BREAKWATER", "HARBOUR_FERRY", "HARBOUR_ISLAND", "HARBOUR_PIER", "HARBOUR_PREVIEW",
	"HUD_ARCADE_MODE", "HUD_AUTO_HOVER", "HUD_CHECKPOINT_READY", "HUD_SIM_MODE", "MENU_NEXT_VIEW",
	"MENU_PREV_VIEW", "MENU_REPLAY_PHOTO", "OBJ_LAND_ON_DECK", "OBJ_MEDEVAC_AIRLIFT",
	"OBJ_SLING_CARGO", "OBJ_WINCH_RESCUE", "SET_BRIGHTNESS", "SET_HEAD_TRACKING", "SET_HOTAS_CURVE",
	"SET_MOTION", "SET_VOLUME", "THEATRE_LONDON", "THEATRE_MANHATTAN", "THEATRE_TALLINN",
	"TIME_MORNING", "TIME_SUNSET", "VIEW_COUNTER", "WARN_OVERWEIGHT_SLING", "WEATHER_CLEAR",
	"WEATHER_CLOUDY",
};

// Length, payload bits of the lead byte and smallest code point of a UTF-8
// sequence; length 0 for a byte that cannot start one.
struct Utf8Lead
{
	size_t Length;
	unsigned Bits;
	// A value below this could have been written in fewer bytes, which makes the sequence
	// overlong.
	unsigned Least;
};

// Sorts a lead byte by its high bits, shortest form first. 0xE2, for example, passes the 0xF0 mask
// as 0xE0 and yields length 3 with payload 2. Continuation bytes (0x80 to 0xBF) and 0xF8 upwards
// match no branch and get length 0.
Utf8Lead ReadLead(unsigned char Lead)
{
	if (Lead < 0x80)
	{
		return {1, Lead, 0};
	}
	if ((Lead & 0xE0) == 0xC0)
	{
		return {2, Lead & 0x1Fu, 0x80};
	}
	if ((Lead & 0xF0) == 0xE0)
	{
		return {3, Lead & 0x0Fu, 0x800};
	}
	if ((Lead & 0xF8) == 0xF0)
	{
		return {4, Lead & 0x07u, 0x10000};
	}
	return {0, 0, 0};
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view Text)
{
	// The loop header has no step because At moves by whole sequences at the bottom. Length 0 is
	// rejected first, so each pass moves forward.
	for (size_t At = 0; At < Text.size();)
	{
		const Utf8Lead Lead = ReadLead(static_cast<unsigned char>(Text[At]));
		// The length is checked before the following bytes are read, so a sequence cut off at the
		// end of the text is refused instead of being read past the view.
		if (Lead.Length == 0 || At + Lead.Length > Text.size())
		{
			return false;
		}
		unsigned Code = Lead.Bits;
		for (size_t Next = 1; Next < Lead.Length; ++Next)
		{
			const unsigned char Byte = static_cast<unsigned char>(Text[At + Next]);
			if ((Byte & 0xC0) != 0x80)
			{
				return false;
			}
			// Each continuation byte adds six bits. For C3 A9 the lead gives 3, and (3 << 6) |
			// 0x29 is 0xE9, the letter é.
			Code = (Code << 6) | (Byte & 0x3Fu);
		}
		// The mask tests alone let some bad sequences through. C0 AF decodes to 0x2F, below the
		// 0x80 a two-byte form must reach, and F4 90 80 80 decodes to 0x110000, above the Unicode
		// limit.
		if (Code < Lead.Least || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF))
		{
			return false;
		}
		At += Lead.Length;
	}
	return true;
}

// Every "{n}" in a text, in order of appearance.
std::multiset<std::string> Placeholders(std::string_view Text)
{
	// A multiset compares equal whatever the order of appearance, so a translation may move its
	// placeholders around, while one used twice must still be there twice.
	std::multiset<std::string> Found;
	// The search resumes one character after the opening brace, not after the closing one, so
	// "{{0}" yields both "{{0}" and "{0}". A brace that is never closed adds nothing.
	for (size_t Open = Text.find('{'); Open != std::string_view::npos; Open = Text.find('{', Open + 1))
	{
		const size_t Close = Text.find('}', Open);
		if (Close != std::string_view::npos)
		{
			Found.emplace(Text.substr(Open, Close - Open + 1));
		}
	}
	return Found;
}

// Names the failing table cell in a test message. The key must not be null, because a std::string
// is built from it.
std::string Describe(const HarbourLabelRow& Row, int Column)
{
	return std::string(Row.Key) + " column " + std::to_string(Column);
}
} // namespace

TEST(LabelTable, HoldsExactlyTheGameKeysInByteOrder)
{
	const auto Rows = HarbourLabelRows();
	std::set<std::string> Expected(std::begin(UnshownKeys), std::end(UnshownKeys));
	for (const auto& [Key, English] : ShownEnglish)
	{
		Expected.insert(Key);
	}
	// 77 shown and 39 unshown keys make 116. A key listed twice, or in both lists, would collapse
	// in the set and fail here, before the table itself is blamed.
	ASSERT_EQ(Expected.size(), 116u);
	ASSERT_EQ(Rows.size(), 116u);

	std::set<std::string> Actual;
	for (size_t Index = 0; Index < Rows.size(); ++Index)
	{
		const std::string_view Key = Rows[Index].Key;
		Actual.emplace(Key);
		// An empty key would pass this character check; the test of non-empty texts below catches
		// that one.
		EXPECT_EQ(Key.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"), std::string_view::npos) << Key;
		if (Index > 0)
		{
			// Strictly ascending bytes: sorted, and no key twice.
			EXPECT_LT(std::strcmp(Rows[Index - 1].Key, Rows[Index].Key), 0) << Rows[Index - 1].Key << " / " << Key;
		}
	}
	// Comparing whole sets reports a key missing from the table as well as one that neither list
	// mentions.
	EXPECT_EQ(Actual, Expected);
}

TEST(LabelTable, EveryTextIsNonEmptyUtf8)
{
	for (const HarbourLabelRow& Row : HarbourLabelRows())
	{
		// The null checks are assertions that end the test, because strlen on a null pointer is
		// undefined.
		ASSERT_NE(Row.Key, nullptr);
		EXPECT_GT(std::strlen(Row.Key), 0u);
		for (int Column = 0; Column < LabelLanguages; ++Column)
		{
			const char* Text = Row.Text[Column];
			ASSERT_NE(Text, nullptr) << Describe(Row, Column);
			EXPECT_GT(std::strlen(Text), 0u) << Describe(Row, Column);
			EXPECT_TRUE(IsValidUtf8(Text)) << Describe(Row, Column);
		}
	}
}

TEST(LabelTable, TranslationsKeepTheEnglishPlaceholders)
{
	for (const HarbourLabelRow& Row : HarbourLabelRows())
	{
		// Column 0 is the reference, so the loop below starts at 1.
		const auto English = Placeholders(Row.Text[0]);
		for (int Column = 1; Column < LabelLanguages; ++Column)
		{
			// Equal sets: a lost placeholder drops the value, an extra one shows raw braces.
			EXPECT_EQ(Placeholders(Row.Text[Column]), English) << Describe(Row, Column);
		}
	}
	using Set = std::multiset<std::string>;
	// The comparison above would still pass if a placeholder vanished from every column of a row,
	// English included. These lines pin down three rows whose English text must carry a value.
	EXPECT_EQ(Placeholders(HarbourLabel("SET_HUD_SCALE", 0)), Set({"{0}"}));
	EXPECT_EQ(Placeholders(HarbourLabel("OBJ_LAND_ON_DECK", 0)), Set({"{0}"}));
	EXPECT_EQ(Placeholders(HarbourLabel("VIEW_COUNTER", 0)), Set({"{0}", "{1}"}));
}

TEST(LabelTable, ShownKeysHaveTheirEnglishText)
{
	for (const auto& [Key, English] : ShownEnglish)
	{
		// Compares characters, not addresses. A key missing from the table would come back as
		// itself and fail against its English text.
		EXPECT_STREQ(HarbourLabel(Key, 0), English) << Key;
	}
}

TEST(LabelTable, HudScaleAndWaterfrontReadTheSameInEveryLanguage)
{
	// The entries stand in column order, so swapping two language columns in the table fails here
	// even if every text is intact. With fewer entries than LabelLanguages the rest would be null,
	// and EXPECT_STREQ fails when just one side is null.
	const char* const HudScale[LabelLanguages] = {"HUD Scale: {0}%", "平视显示器缩放：{0}%", "HUD-Skalierung: {0}%",
		"HUD表示スケール: {0}%", "HUD 배율: {0}%", "Skala HUD: {0}%", "Échelle du HUD : {0}%", "Escala del HUD: {0}%",
		"Escala do HUD: {0}%", "Масштаб ІЛС: {0}%", "HUD-i skaala: {0}%", "HUD-mittakaava: {0}%"};
	const char* const Waterfront[LabelLanguages] = {"Waterfront", "滨水区", "Uferpromenade", "海辺", "해안가",
		"Nabrzeże", "Front de mer", "Paseo marítimo", "Orla", "Набережна", "Sadamakallas", "Ranta"};
	for (int Column = 0; Column < LabelLanguages; ++Column)
	{
		EXPECT_STREQ(HarbourLabel("SET_HUD_SCALE", Column), HudScale[Column]) << Column;
		EXPECT_STREQ(HarbourLabel("HARBOUR_WATERFRONT", Column), Waterfront[Column]) << Column;
	}
}

TEST(HarbourLabel, KeysNotInTheTableComeBackAsTheSamePointer)
{
	// Arrays, not literals, so that a copy of an equal text cannot pass for the key itself.
	char Lower[] = "menu_start";
	// A comparison that stops at the shorter text would take this key, or the longer one below,
	// for MENU_START.
	char Prefix[] = "MENU_STAR";
	char Longer[] = "MENU_STARTS";
	char Padded[] = "MENU_START ";
	char Unknown[] = "NOT_A_LABEL";
	char Empty[] = "";
	for (const char* Key : {Lower, Prefix, Longer, Padded, Unknown, Empty})
	{
		// EXPECT_EQ on two char pointers compares addresses, so this demands the caller's own
		// pointer, for English and for a translated column alike.
		EXPECT_EQ(HarbourLabel(Key, 0), Key) << '"' << Key << '"';
		EXPECT_EQ(HarbourLabel(Key, 5), Key) << '"' << Key << '"';
	}
	EXPECT_EQ(HarbourLabel(nullptr, 0), nullptr);
}

TEST(HarbourLabel, ColumnsOutsideTheLanguagesReadEnglish)
{
	// With twelve languages the valid columns are 0 to 11. The list covers both sides next to that
	// range and the ends of int.
	for (int Column : {-1, 12, 13, INT_MIN, INT_MAX})
	{
		EXPECT_STREQ(HarbourLabel("MENU_START", Column), "Start") << Column;
		EXPECT_STREQ(HarbourLabel("HARBOUR_WATERFRONT", Column), "Waterfront") << Column;
	}
}

TEST(HarbourLabel, FindsTheFirstAndLastRows)
{
	// The scan must not stop short of either end of the table.
	const auto Rows = HarbourLabelRows();
	for (const HarbourLabelRow* Row : {&Rows.front(), &Rows.back()})
	{
		// The copy has the same characters at another address, so the row can be found by content
		// but not by comparing key pointers.
		const std::string Copy = Row->Key;
		for (int Column = 0; Column < LabelLanguages; ++Column)
		{
			// This again compares addresses: the result has to be the table's own text, not an
			// equal one from elsewhere.
			EXPECT_EQ(HarbourLabel(Copy.c_str(), Column), Row->Text[Column]) << Describe(*Row, Column);
		}
	}
}

TEST(RadioCues, PairEachCrewLineWithItsSubtitle)
{
	// The order matters, since each cue is compared with the line at the same index.
	const char* const Lines[] = {"CREW_HARBOUR", "CREW_LIGHTHOUSE", "CREW_WAYPOINT", "RELIEF_RESCUE_PICKUP",
		"RELIEF_RESCUE_SHELTER", "CREW_SAFE_ASHORE"};
	// The sizes have to agree before the loop, which indexes RadioCues by the length of Lines.
	ASSERT_EQ(std::size(RadioCues), std::size(Lines));
	for (size_t Row = 0; Row < std::size(Lines); ++Row)
	{
		EXPECT_STREQ(RadioCues[Row].Line, Lines[Row]) << Row;
		// The subtitle key is the line's key with a prefix: CREW_WAYPOINT pairs with
		// RADIO_CREW_WAYPOINT.
		EXPECT_EQ(std::string(RadioCues[Row].Radio), std::string("RADIO_") + Lines[Row]) << Row;
		// Both keys must have texts, or the notice and the subtitle would show raw keys.
		EXPECT_NE(HarbourLabel(RadioCues[Row].Line, 0), RadioCues[Row].Line) << Row;
		// An unknown key is returned as the same pointer, so a different pointer means that a text
		// was found.
		EXPECT_NE(HarbourLabel(RadioCues[Row].Radio, 0), RadioCues[Row].Radio) << Row;
	}
}
