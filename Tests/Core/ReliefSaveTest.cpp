/*
 * Pins down the saved profile and the route text, both read and written. A profile is a line with
 * a tag and its fields, then a line with the decimal checksum of the first; LoadRelief gives 1 for
 * a loaded file, 0 for a missing one and 2 for an unusable one. Many tests build a file from
 * DefaultFields or DefaultLine, add a matching checksum with WithCrc and load it over a Sentinel
 * relief, so that a refused load which changed something would show. Others save a relief and
 * compare bytes, or give route texts to the parser and the route loader.
 */
#include "CoreTempFolder.h"
#include "HarbourFiles.h"
#include "HarbourReliefSave.h"
#include "HostileFiles.h"
#include "ReliefFields.h"
#include "SampleReliefs.h"
#include "TemporaryFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace Tervalon::Harbour;

namespace
{
// The first line of a new profile.
const std::string DefaultLine = "TVHR4 0 0 0 0 0 0 0 0 0 0 0 0 0 [0,1,2] 0 0 0 0 0 0 0 0 0 0\n";

// Tag and 24 fields of a new profile, to be changed one at a time.
std::vector<std::string> DefaultFields()
{
	// Index 0 is the tag, so an index is also the field's number, 1 to 24; the route is field 14.
	std::vector<std::string> fields(25, "0");
	fields[0] = "TVHR4";
	fields[14] = "[0,1,2]";
	return fields;
}

std::string Joined(const std::vector<std::string>& fields, const std::string& gap = " ")
{
	std::string line;
	for (const std::string& field : fields)
	{
		line += (line.empty() ? "" : gap) + field;
	}
	return line + "\n";
}

std::string FileOf(std::vector<std::string> fields)
{
	// The checksum matches whatever the fields hold, so a refusal comes from the fields
	// themselves.
	return WithCrc(Joined(fields));
}

// A new profile's file blown up to exactly size bytes with blanks at the end
// of its first line. The checksum's length moves with the line, so the last
// blank is tried as a space and as a tab.
std::string FileOfSize(std::size_t size)
{
	// DefaultLine has 60 bytes. With a ten-digit checksum and its line feed, 2048 bytes need 2048
	// - 11 - 60 = 1977 added blanks, the last one included; with nine digits it takes 1978. The
	// search tries one count after another, since the digits are known only once the line is.
	for (std::size_t blanks = 0; blanks < size; ++blanks)
	{
		for (const char last : {' ', '\t'})
		{
			std::string line = DefaultLine;
			line.insert(line.size() - 1, blanks, ' ');
			line.insert(line.size() - 1, 1, last);
			if (WithCrc(line).size() == size)
			{
				return WithCrc(line);
			}
		}
	}
	// A fatal assertion cannot be used in a function that returns a value, so the failure is
	// recorded and an empty text goes back.
	ADD_FAILURE() << "no file of " << size << " bytes";
	return {};
}

class ReliefSaveTest : public CoreTempFolder
{
protected:
	std::filesystem::path Save() const { return In("HarbourRelief.sav"); }
	std::filesystem::path Temp() const { return In("HarbourRelief.sav.0123456789ABCDEF0123456789ABCDEF.tmp"); }

	// Loads from bytes written at the save path; a refused load must leave
	// the relief as it was.
	int LoadFrom(const std::string& bytes, Relief& relief)
	{
		Put(Save(), bytes);
		return LoadRelief(Save(), relief);
	}

	int LoadLeavesUntouched(const std::string& bytes)
	{
		Relief relief = Sentinel();
		const int result = LoadFrom(bytes, relief);
		EXPECT_EQ(ReliefFields(relief), ReliefFields(Sentinel()));
		return result;
	}
};
} // namespace

TEST_F(ReliefSaveTest, NewProfileIsWrittenByteForByte)
{
	ASSERT_TRUE(SaveRelief(Save(), Temp(), Relief{}));
	EXPECT_EQ(Contents(Save()), DefaultLine + "2629245234\n");
	EXPECT_FALSE(std::filesystem::exists(Temp()));
}

TEST_F(ReliefSaveTest, MidShiftProfileIsWrittenByteForByte)
{
	ASSERT_TRUE(SaveRelief(Save(), Temp(), MidShift()));
	// The doubles have up to 17 significant digits, enough to read back the same value; 0.1
	// becomes 0.10000000000000001. The route has no blanks inside because blanks separate the
	// fields.
	EXPECT_EQ(Contents(Save()), "TVHR4 1 0 1 2 1 110000 0 735 300 123456789012 42 20000 7 [2,0,1,0] -3999.5 14999.25 "
								"-450 0.10000000000000001 -1800 0.33333333333333331 0.0083333333333333332 2 "
								"4503599627370495 0\n1216687230\n");
}

TEST_F(ReliefSaveTest, ProfilesReadBackExactlyAndRewriteTheSameBytes)
{
	Relief awkward = MidShift();
	// 0.1 * 3 is not quite 0.3, so a text with too few digits would read back as another number.
	// The 1e-310 below is subnormal, smaller than the least normal double of about 2.2e-308.
	awkward.Craft.X = 0.1 * 3;
	awkward.Craft.VX = 1e-310; // a velocity that has decayed for minutes
	awkward.Craft.VZ = -0.0;
	awkward.Craft.Accumulator = 0.00001;
	awkward.Phase = Relief::FirstRescue;

	Relief done;
	done.Phase = Relief::RescueDone;
	done.Banked = 200;
	done.Craft.X = 1200.0;

	for (const Relief& original : {Relief{}, MidShift(), awkward, done})
	{
		ASSERT_TRUE(SaveRelief(Save(), Temp(), original));
		const std::string written = Contents(Save());
		Relief read = Sentinel();
		ASSERT_EQ(LoadRelief(Save(), read), 1) << written;

		Relief expected = original;
		// Stage is not read from the file; the loader sets it from Active, so the expected value
		// has to follow.
		expected.Craft.Stage = original.Active ? 1 : 0;
		EXPECT_EQ(ReliefFields(read), ReliefFields(expected)) << written;
		// -0.0 equals 0.0 in a comparison, so the sign needs a check of its own.
		EXPECT_EQ(std::signbit(read.Craft.VZ), std::signbit(original.Craft.VZ)) << written;

		const std::filesystem::path again = In("again.sav");
		ASSERT_TRUE(SaveRelief(again, In("again.sav.tmp"), read));
		EXPECT_EQ(Contents(again), written);
	}
}

TEST_F(ReliefSaveTest, LoadedCraftIsRebuiltAroundTheStoredFields)
{
	Relief flown = MidShift();
	// These three are not kept in the file. The loader gives them its own start values, 0, 0.0 and
	// 16, whatever they were when saved.
	flown.Craft.Stop = 3;
	flown.Craft.Alpha = 0.5;
	flown.Craft.MaxSteps = 4;
	ASSERT_TRUE(SaveRelief(Save(), Temp(), flown));
	Relief read = Sentinel();
	ASSERT_EQ(LoadRelief(Save(), read), 1);
	EXPECT_EQ(read.Craft.Stage, 1);
	EXPECT_EQ(read.Craft.Stop, 0);
	EXPECT_EQ(read.Craft.Alpha, 0.0);
	EXPECT_EQ(read.Craft.MaxSteps, 16);
	EXPECT_EQ(read.Craft.Step, 1.0 / 120.0);
	EXPECT_EQ(read.Craft.MaxFrame, 0.1);
}

TEST_F(ReliefSaveTest, DamagedOrForeignFilesAreUnusable)
{
	const std::string good = WithCrc(DefaultLine);
	const auto with = [](std::size_t field, const std::string& value)
	{
		std::vector<std::string> fields = DefaultFields();
		fields[field] = value;
		return FileOf(fields);
	};
	const auto taking = [](std::size_t count, const std::string& tag)
	{
		std::vector<std::string> fields = DefaultFields();
		// The tag comes on top of count. Spare fields are cut off the end and lacking ones added
		// as 0, so a count of 25 gives 26 entries.
		fields.resize(count + 1, "0");
		fields[0] = tag;
		return FileOf(fields);
	};
	struct Case
	{
		std::string Name;
		std::string Bytes;
	};
	// Several values sit just past a limit: 2147483648 is 2^31, one more than a 32-bit int holds,
	// and 2^52 is one more than the largest unit id. Version 1 has 21 fields after its tag, and
	// each later version one more, up to 24, so the field counts here are off by one. A blank
	// inside the route splits it into two fields.
	const Case cases[] = {
		{"empty file", ""},
		{"no line feed", DefaultLine.substr(0, DefaultLine.size() - 1)},
		{"only the first line", DefaultLine},
		{"wrong checksum", DefaultLine + std::to_string(HarbourCrc32(DefaultLine) ^ 1u) + "\n"},
		{"checksum with a leading zero", DefaultLine + "0" + std::to_string(HarbourCrc32(DefaultLine)) + "\n"},
		{"one byte after the checksum line", good + "x"},
		{"a second line feed", good + "\n"},
		{"checksum line without its line feed", good.substr(0, good.size() - 1)},
		{"carriage return line ends", DefaultLine + std::to_string(HarbourCrc32(DefaultLine)) + "\r\n"},
		{"2048 bytes", FileOfSize(2048)},
		{"version 1 with 22 fields", taking(22, "TVHR1")},
		{"version 2 with 21 fields", taking(21, "TVHR2")},
		{"version 3 with 24 fields", taking(24, "TVHR3")},
		{"version 4 with 23 fields", taking(23, "TVHR4")},
		{"version 4 with 25 fields", taking(25, "TVHR4")},
		{"version 5", with(0, "TVHR5")},
		{"version 0", with(0, "TVHR0")},
		{"tag in lower case", with(0, "tvhr4")},
		{"active written as 2", with(1, "2")},
		{"reserved flag written as 2", with(2, "2")},
		{"reserved count written as -1", with(7, "-1")},
		{"navigator on in an idle profile", with(3, "1")},
		{"stage 4", with(5, "4")},
		{"ticks too large for the field", with(6, "2147483648")},
		{"fraction in an integer field", with(8, "1.5")},
		{"word in an integer field", with(10, "many")},
		{"route with a blank inside", with(14, "[0, 1,2]")},
		{"route with equal neighbours", with(14, "[0,0]")},
		{"NaN position", with(15, "nan")},
		{"infinite speed", with(20, "inf")},
		{"position outside the harbour", with(16, "15000.5")},
		{"rescue 3", with(22, "3")},
		{"negative unit id", with(23, "-1")},
		{"unit id 2^52", with(23, "4503599627370496")},
		{"phase 4", with(24, "4")},
		{"rescue phase of an idle profile", with(24, "1")},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.Name);
		EXPECT_EQ(LoadLeavesUntouched(c.Bytes), 2);
	}
}

TEST_F(ReliefSaveTest, OlderVersionsAndLooseSpacingStillLoad)
{
	struct Case
	{
		std::string Name;
		std::string Bytes;
	};
	// The sizes count the tag: 22, 23 and 24 entries for 21, 22 and 23 fields. Each newer version
	// adds one at the end, in the order rescue, unit id, phase, and a field the file lacks loads
	// as its default.
	std::vector<std::string> version1 = DefaultFields();
	version1.resize(22);
	version1[0] = "TVHR1";
	std::vector<std::string> version2 = DefaultFields();
	version2.resize(23);
	version2[0] = "TVHR2";
	std::vector<std::string> version3 = DefaultFields();
	version3[0] = "TVHR3";
	version3.resize(24);
	version3[23] = "77";
	std::vector<std::string> reserved = DefaultFields();
	reserved[2] = "1";
	reserved[7] = "5";
	std::vector<std::string> notation = DefaultFields();
	notation[15] = "1.5e3";
	notation[4] = "+0";
	const Case cases[] = {
		{"version 1", FileOf(version1)},
		{"version 2", FileOf(version2)},
		{"version 3", FileOf(version3)},
		{"reserved fields", FileOf(reserved)},
		{"two spaces and tabs", WithCrc(Joined(DefaultFields(), "  \t"))},
		{"exponent and plus sign", FileOf(notation)},
		{"2047 bytes", FileOfSize(2047)},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.Name);
		Relief read = Sentinel();
		ASSERT_EQ(LoadFrom(c.Bytes, read), 1);
		EXPECT_EQ(read.Rescue, Relief::NoRescue);
		EXPECT_EQ(read.Phase, Relief::TimedShift);
		EXPECT_EQ(read.Route, (std::vector<int>{0, 1, 2}));
		EXPECT_EQ(read.Banked, 0);
		EXPECT_EQ(read.UnitId, c.Name == "version 3" ? 77u : 0u);
		EXPECT_EQ(read.Craft.X, c.Name == "exponent and plus sign" ? 1500.0 : 0.0);
	}
}

TEST_F(ReliefSaveTest, MissingFileLoadsAsNoProfile)
{
	Relief relief = Sentinel();
	EXPECT_EQ(LoadRelief(Save(), relief), 0);
	// A missing folder counts as a missing file, 0, not as an unusable one, 2.
	EXPECT_EQ(LoadRelief(In("no-folder") / "HarbourRelief.sav", relief), 0);
	EXPECT_EQ(ReliefFields(relief), ReliefFields(Sentinel()));
}

TEST_F(ReliefSaveTest, SpecialFilesAtTheSavePathAreUnusableAndNeverBlock)
{
	std::filesystem::create_directory(In("folder.sav"));
	ASSERT_EQ(::mkfifo(In("fifo.sav").c_str(), 0600), 0);
	for (const char* name : {"folder.sav", "fifo.sav"})
	{
		Relief relief = Sentinel();
		EXPECT_EQ(LoadRelief(In(name), relief), 2) << name;
		EXPECT_EQ(ReliefFields(relief), ReliefFields(Sentinel())) << name;
	}
}

// A player may keep the profile elsewhere and link it in; a link is read as its target.
TEST_F(ReliefSaveTest, HostileFilesAreLoadedOrRefusedAndNothingOutsideChanges)
{
	// Links are followed at the save path, so LinkToGood loads, while DanglingLink gives 0, the
	// same as a missing file.
	const std::map<HostileKind, int> expected = {
		{HostileKind::LinkToGood, 1},
		{HostileKind::DanglingLink, 0},
		{HostileKind::FifoBehindLink, 2},
		{HostileKind::Folder, 2},
		{HostileKind::Oversized, 2},
		{HostileKind::PlantedTempLink, 1},
	};
	ForEachHostileCase(Folder, "HarbourRelief.sav", WithCrc(DefaultLine), FileOfSize(2048),
		[&](const std::filesystem::path& file, HostileKind kind)
		{
			Relief relief = Sentinel();
			const int result = LoadRelief(file, relief);
			EXPECT_EQ(result, expected.at(kind));
			EXPECT_EQ(ReliefFields(relief), ReliefFields(result == 1 ? Relief{} : Sentinel()));
			const bool saved = ExpectSavedAndSweep(file, kind, SaveRelief(file, Tervalon::SafeFiles::TemporaryNameFor(file), MidShift()));
			Relief back;
			// A save that went through must load, and one that was refused must have left
			// something unusable in place. 0 is not allowed, so a dangling link has to be saved
			// over.
			EXPECT_EQ(LoadRelief(file, back), saved ? 1 : 2);
		});
}

TEST_F(ReliefSaveTest, HostileRouteFilesAreLoadedOrRefusedAndNothingOutsideChanges)
{
	ForEachHostileCase(Folder, "HarbourRoutes/route.json", "[2,0]\n", "[0,1]" + std::string(508, ' '),
		[&](const std::filesystem::path& file, HostileKind kind)
		{
			const bool loads = LeadsToGood(kind);
			std::vector<int> route{1, 2};
			EXPECT_EQ(LoadReliefRoute(file, route), loads);
			const std::vector<int> kept = loads ? std::vector<int>{2, 0} : std::vector<int>{1, 2};
			EXPECT_EQ(route, kept);
			ExpectSavedAndSweep(file, kind, WriteHarbourFile(file, Tervalon::SafeFiles::TemporaryNameFor(file), "[0,2]\n"));
		});
}

TEST_F(ReliefSaveTest, InvalidProfilesAreNeverWritten)
{
	ASSERT_TRUE(SaveRelief(Save(), Temp(), MidShift()));
	const std::string before = Contents(Save());

	Relief stage = MidShift();
	stage.ShiftStage = 4;
	Relief navigator = MidShift();
	navigator.PendingNavigator = navigator.Pending + 1;
	Relief route = MidShift();
	route.Route = {0, 0};
	// Index 0 lies inside the shorter route, so the equal neighbours are the only rule broken.
	route.RouteIndex = 0;
	Relief drifting = MidShift();
	drifting.Craft.VX = std::nan("");
	for (const Relief& invalid : {stage, navigator, route, drifting})
	{
		EXPECT_FALSE(SaveRelief(Save(), Temp(), invalid));
		EXPECT_EQ(Contents(Save()), before);
		EXPECT_FALSE(std::filesystem::exists(Temp()));
	}
}

TEST_F(ReliefSaveTest, FailedWriteKeepsTheOldFile)
{
	ASSERT_TRUE(SaveRelief(Save(), Temp(), Relief{}));
	// A file already at the temporary path makes the save fail, and the old profile stays.
	Put(Temp(), "left over");
	EXPECT_FALSE(SaveRelief(Save(), Temp(), MidShift()));
	EXPECT_EQ(Contents(Save()), WithCrc(DefaultLine));
}

TEST(ReliefRouteTextTest, ReadsRoutesWithLooseWhiteSpace)
{
	struct Case
	{
		std::string Text;
		std::vector<int> Route;
	};
	// Twelve stops is the longest route. Stops 0 to 2 may come back as long as neighbours differ,
	// and the last must differ from the first.
	const Case cases[] = {
		{"[1,2]", {1, 2}},
		{" \t\r\n[ \t\r\n0 \t\r\n, \t\r\n1 \t\r\n, \t\r\n2 \t\r\n] \t\r\n", {0, 1, 2}},
		{"[0,1,0,1,0,1,0,1,0,1,0,2]", {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 2}},
		{"[2,0]\n", {2, 0}},
	};
	for (const Case& c : cases)
	{
		std::vector<int> route{1, 0};
		EXPECT_TRUE(ParseReliefRoute(c.Text, route)) << c.Text;
		EXPECT_EQ(route, c.Route) << c.Text;
	}
}

TEST(ReliefRouteTextTest, RefusedTextsLeaveTheRouteAlone)
{
	// [0,1,0] fails because it ends where it starts, and the long row of stops because it has 13.
	// The last text holds a zero byte: its length, 6, is given since the string would otherwise
	// end there, and the literal is split so that the zero and the 1 do not merge into one octal
	// escape.
	const std::string refused[] = {
		"",
		"[]",
		"[0]",
		"[0,0]",
		"[0,1,0]",
		"[0,1,2,]",
		"[,0,1]",
		"[0,1,3]",
		"[01,2]",
		"[10,2]",
		"[-1,2]",
		"[0,1]x",
		"x[0,1]",
		"[0,1",
		"[0 1]",
		"[0,1]\v",
		"[0,1,0,1,0,1,0,1,0,1,0,1,2]",
		"[0,1]" + std::string(508, ' '),
		std::string("[0,\0"
					"1]",
					6),
	};
	for (const std::string& text : refused)
	{
		std::vector<int> route{2, 1, 0};
		EXPECT_FALSE(ParseReliefRoute(text, route)) << text;
		EXPECT_EQ(route, (std::vector<int>{2, 1, 0})) << text;
	}
	// 512 bytes is still a route text.
	std::vector<int> route;
	EXPECT_TRUE(ParseReliefRoute("[0,1]" + std::string(507, ' '), route));
}

TEST(ReliefRouteTextTest, WritesOnlyRoutesThatKeepTheRule)
{
	EXPECT_EQ(WriteReliefRoute({2, 0, 1}), "[2,0,1]");
	EXPECT_EQ(WriteReliefRoute({0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 2}), "[0,1,0,1,0,1,0,1,0,1,0,2]");
	// An empty text stands for a refused route: too short, 13 stops, ending where it starts, or a
	// stop above 2.
	EXPECT_EQ(WriteReliefRoute({0}), "");
	EXPECT_EQ(WriteReliefRoute({0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 2}), "");
	EXPECT_EQ(WriteReliefRoute({0, 1, 0}), "");
	EXPECT_EQ(WriteReliefRoute({0, 3}), "");
}

TEST_F(ReliefSaveTest, RouteFileLoadsOnlyFromASmallRegularFile)
{
	Put(In("route.json"), "[2,0]\n");
	std::vector<int> route{0, 1, 2};
	ASSERT_TRUE(LoadReliefRoute(In("route.json"), route));
	EXPECT_EQ(route, (std::vector<int>{2, 0}));

	Put(In("empty.json"), "");
	Put(In("long.json"), "[0,1]" + std::string(508, ' '));
	Put(In("equal.json"), "[0,0]\n");
	ASSERT_EQ(::mkfifo(In("fifo.json").c_str(), 0600), 0);
	// The result is a plain bool, so a missing file and a bad one look the same to the caller,
	// whose route stays as it was.
	for (const char* name : {"missing.json", "empty.json", "long.json", "equal.json", "fifo.json"})
	{
		std::vector<int> kept{1, 2};
		EXPECT_FALSE(LoadReliefRoute(In(name), kept)) << name;
		EXPECT_EQ(kept, (std::vector<int>{1, 2})) << name;
	}
}
