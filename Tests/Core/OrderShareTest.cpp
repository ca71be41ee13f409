/*
 * Checks both ends of the order exchange: what WriteOrderShare puts in a file and what
 * ReadPeerUnits makes of an inbox. A share is one line, [version,period,unit,count], and the
 * reader adds up the counts of other units for one period. The tests plant good and bad files in
 * the inbox and compare the sum. The fixture makes the inbox but not the outbox, and the test of
 * refused writes relies on that.
 */
#include "CoreTempFolder.h"
#include "HarbourOrders.h"
#include "HostileFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

using namespace Tervalon::Harbour;

namespace
{
constexpr std::int64_t Period = 20000;
constexpr std::uint64_t OwnUnit = 4711;
// 2^52 - 1 = 4503599627370495 is the last unit accepted; 2^52 and 0 are refused by writer and
// reader alike.
constexpr std::uint64_t LargestUnit = (1ULL << 52) - 1;

std::string Share(std::uint64_t version, std::int64_t period, std::uint64_t unit, std::uint64_t count)
{
	return "[" + std::to_string(version) + "," + std::to_string(period) + "," + std::to_string(unit) + "," +
		   std::to_string(count) + "]\n";
}

class OrderShareTest : public CoreTempFolder
{
protected:
	void SetUp() override
	{
		CoreTempFolder::SetUp();
		std::filesystem::create_directories(Inbox());
	}

	std::filesystem::path Outbox() const { return In("HarbourOrders") / "Outbox"; }
	std::filesystem::path Inbox() const { return In("HarbourOrders") / "Inbox"; }
	std::filesystem::path Shared(const std::string& name) const { return Inbox() / name; }

	std::uint64_t Peers() const { return ReadPeerUnits(Inbox(), Period, OwnUnit); }
};
} // namespace

TEST_F(OrderShareTest, WritesTheShareWithoutSpaces)
{
	const std::filesystem::path file = Outbox() / "20000_4711.json";
	ASSERT_TRUE(WriteOrderShare(file, Outbox() / "20000_4711.json.A.tmp", Period, OwnUnit, 12));
	EXPECT_EQ(Contents(file), "[1,20000,4711,12]\n");

	// Sharing again in the period replaces the file.
	ASSERT_TRUE(WriteOrderShare(file, Outbox() / "20000_4711.json.B.tmp", Period, OwnUnit, 0));
	EXPECT_EQ(Contents(file), "[1,20000,4711,0]\n");

	const std::filesystem::path largest = Outbox() / "largest.json";
	ASSERT_TRUE(WriteOrderShare(largest, Outbox() / "largest.json.tmp", 0, LargestUnit, 100000000));
	EXPECT_EQ(Contents(largest), "[1,0,4503599627370495,100000000]\n");
}

TEST_F(OrderShareTest, OutOfRangeSharesAreNeverWritten)
{
	// In the table below, Period is the constant 20000, not this struct's member.
	struct Case
	{
		std::string Name;
		std::int64_t Period;
		std::uint64_t Unit;
		std::int64_t Count;
	};
	const Case cases[] = {
		{"count 100000001", Period, OwnUnit, 100000001},
		{"negative count", Period, OwnUnit, -1},
		{"negative period", -1, OwnUnit, 3},
		{"unit 0", Period, 0, 3},
		{"unit 2^52", Period, 1ULL << 52, 3},
	};
	for (const Case& c : cases)
	{
		const std::filesystem::path file = Outbox() / "share.json";
		EXPECT_FALSE(WriteOrderShare(file, Outbox() / "share.json.tmp", c.Period, c.Unit, c.Count)) << c.Name;
		// SetUp makes only the inbox, so an outbox here would mean that the folder was created for
		// a refused share.
		EXPECT_FALSE(std::filesystem::exists(Outbox())) << c.Name;
	}
}

TEST_F(OrderShareTest, InboxSumsTheLargestShareOfEachOtherUnit)
{
	// Unit 5 counts once, with its larger share: 7 + 2 + 1 = 10, not 13. The last file also shows
	// that blanks, tabs and line ends may stand around each token.
	Put(Shared("five-early.json"), Share(1, Period, 5, 3));
	Put(Shared("five-late.json"), Share(1, Period, 5, 7));
	Put(Shared("nine.json"), Share(1, Period, 9, 2));
	Put(Shared("largest-unit.json"), " \t\r\n[ 1 ,\n20000\t,\r4503599627370495 , 1 ] \n\t");
	EXPECT_EQ(Peers(), 10u);

	// Nothing of these counts.
	Put(Shared("own.json"), Share(1, Period, OwnUnit, 50));
	// Each has a unit of its own, so one let through would add to the sum rather than hide behind
	// a larger share. Periods 19999 and 20001 show that the match is exact.
	Put(Shared("stale.json"), Share(1, Period - 1, 11, 50));
	Put(Shared("ahead.json"), Share(1, Period + 1, 12, 50));
	Put(Shared("version2.json"), Share(2, Period, 13, 50));
	Put(Shared("unit0.json"), Share(1, Period, 0, 50));
	Put(Shared("unit2^52.json"), Share(1, Period, 1ULL << 52, 50));
	Put(Shared("too-many.json"), Share(1, Period, 14, 100000001));
	EXPECT_EQ(Peers(), 10u);

	// The largest allowed count does.
	Put(Shared("busy.json"), Share(1, Period, 15, 100000000));
	// The limit of 100000000 holds for each share, not for the sum: 10 + 100000000.
	EXPECT_EQ(Peers(), 100000010u);
	EXPECT_EQ(ReadPeerUnits(Inbox(), -1, OwnUnit), 0u);
}

TEST_F(OrderShareTest, MalformedSharesAreSkipped)
{
	// A number is plain digits with no sign, leading zero, fraction or exponent. The vertical tab
	// is white space to isspace but not to this reader.
	const std::string malformed[] = {
		"[1,20000,0007,5]",
		"[1,20000,+7,5]",
		"[1,20000,-7,5]",
		"[1,20000,7,5.0]",
		"[1,20000,7,5e1]",
		"[1,20000,7,5,1]",
		"[1,20000,7]",
		"[1,20000,7,123456789012345678901]",
		"[1,20000,7,18446744073709551616]",
		"[1,20000,7,5]x",
		"[1,20000,7,5]]",
		"[1,20000,7,5",
		"[1,,20000,7,5]",
		"{1,20000,7,5}",
		"[1,20000,7,5]\v",
		"",
	};
	for (const std::string& text : malformed)
	{
		Put(Shared("share.json"), text);
		EXPECT_EQ(Peers(), 0u) << text;
	}
}

TEST_F(OrderShareTest, ShareFilesMustBeSmall)
{
	std::string share = "[1,20000,7,5]";
	// The share itself has 13 bytes, so 178 blanks make 191, the largest size read, and 179 make
	// 192.
	Put(Shared("share.json"), share + std::string(191 - share.size(), ' '));
	EXPECT_EQ(Peers(), 5u);
	Put(Shared("share.json"), share + std::string(192 - share.size(), ' '));
	EXPECT_EQ(Peers(), 0u);
}

// Strangers fill the inbox, so a link is never followed there, not even to a valid share.
TEST_F(OrderShareTest, HostileInboxEntriesAreSkippedAndNothingOutsideChanges)
{
	const std::string good = Share(1, Period, 21, 6);
	ForEachHostileCase(Folder, "HarbourOrders/Inbox/x.json", good, good + std::string(192 - good.size(), ' '),
		[&](const std::filesystem::path& file, HostileKind kind)
		{
			// Only PlantedTempLink leaves a share that counts; a link to a good share adds
			// nothing.
			EXPECT_EQ(ReadPeerUnits(file.parent_path(), Period, OwnUnit),
				kind == HostileKind::PlantedTempLink ? 6u : 0u);
		});
}

TEST_F(OrderShareTest, OnlyRegularJsonFilesDirectlyInTheInboxAreRead)
{
	const std::filesystem::path elsewhere = In("elsewhere.json");
	Put(elsewhere, Share(1, Period, 21, 1));
	std::filesystem::create_symlink(elsewhere, Shared("link.json"));
	std::filesystem::create_directory(Shared("folder.json"));
	Put(Shared("folder.json") / "nested.json", Share(1, Period, 22, 1));
	Put(Shared("upper.JSON"), Share(1, Period, 23, 1));
	Put(Shared("plain.txt"), Share(1, Period, 24, 1));
	Put(Shared("share.json.bak"), Share(1, Period, 25, 1));
	// A FIFO left in the inbox must not stall the game.
	ASSERT_EQ(::mkfifo(Shared("pipe.json").c_str(), 0600), 0);

	const auto started = std::chrono::steady_clock::now();
	// Opening a FIFO to read normally waits for a writer, and there is none here.
	EXPECT_EQ(Peers(), 0u);
	EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));

	// A good file among the skipped ones still counts, so they do not end the scan.
	Put(Shared("real.json"), Share(1, Period, 26, 4));
	EXPECT_EQ(Peers(), 4u);
}

TEST_F(OrderShareTest, MissingInboxCountsNothing)
{
	EXPECT_EQ(ReadPeerUnits(In("nowhere"), Period, OwnUnit), 0u);
	Put(In("file"), Share(1, Period, 5, 3));
	EXPECT_EQ(ReadPeerUnits(In("file"), Period, OwnUnit), 0u);
}
