/*
 * Checks saving and loading of the ten-byte checkpoint record: four letters, a version, a stop
 * from 0 to 3 and a four-byte checksum. Expected files are spelled out as bytes, so a change of
 * format shows even if saving and loading still agree with each other. Damaged, foreign and odd
 * files are then put in the checkpoint's place to see that loading refuses them.
 */
#include "HarbourCheckpoint.h"

#include "CoreTempFolder.h"
#include "HostileFiles.h"
#include "TemporaryFiles.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <sys/stat.h>

using Tervalon::Harbour::LoadCheckpoint;
using Tervalon::Harbour::SaveCheckpoint;

namespace fs = std::filesystem;

namespace
{
// The checkpoint of each stop, byte for byte, checksum included.
const std::string Saved[] = {
	std::string("TVHC\x01\x00\x23\xA3\xE9\xA4", 10),
	std::string("TVHC\x01\x01\xB5\x93\xEE\xD3", 10),
	std::string("TVHC\x01\x02\x0F\xC2\xE7\x4A", 10),
	std::string("TVHC\x01\x03\x99\xF2\xE0\x3D", 10),
};
// Stop 4 with a checksum that is right for its six bytes.
const std::string StopFour("TVHC\x01\x04\x3A\x67\x84\xA3", 10);
} // namespace

class CheckpointTest : public CoreTempFolder
{
protected:
	fs::path File() const { return In("HarbourCircuit.sav"); }
	fs::path Temp(const std::string& guid) const { return In("HarbourCircuit.sav." + guid + ".tmp"); }

	// Answers 1 for a loaded checkpoint, 0 for no file and 2 for a refused one. Stop is reset to
	// 77, which is no valid stop, so a load that should leave it alone can be seen to do so.
	int Load()
	{
		Stop = 77;
		return LoadCheckpoint(File(), Stop);
	}

	int Stop = 77;
};

TEST_F(CheckpointTest, EveryStopIsWrittenExactlyAndReadsBack)
{
	for (int stop = 0; stop <= 3; ++stop)
	{
		SCOPED_TRACE(stop);
		ASSERT_TRUE(SaveCheckpoint(File(), Temp("0123456789ABCDEF0123456789ABCDE" + std::to_string(stop)), stop));
		EXPECT_EQ(Contents(File()), Saved[stop]);
		EXPECT_EQ(Load(), 1);
		EXPECT_EQ(Stop, stop);
	}
}

TEST_F(CheckpointTest, NoFileLeavesTheStopAlone)
{
	EXPECT_EQ(Load(), 0);
	EXPECT_EQ(Stop, 77);
}

TEST_F(CheckpointTest, DamagedOrForeignFilesAreRefused)
{
	std::string flipped = Saved[2];
	flipped[8] = static_cast<char>(flipped[8] ^ 0x10);
	std::string version = Saved[1];
	version[4] = 2;
	struct Case
	{
		const char* Name;
		std::string Bytes;
	};
	// Stop 4 carries a matching checksum, so it has to be refused for its range. The doubled
	// record begins with a valid one, so reading just the first ten bytes would wrongly accept it.
	const Case cases[] = {
		{"empty", ""},
		{"nine bytes", Saved[1].substr(0, 9)},
		{"followed by a line feed", Saved[1] + "\n"},
		{"version 2", version},
		{"magic in lower case", "tvhc" + Saved[1].substr(4)},
		{"stop 4 with its own checksum", StopFour},
		{"one checksum bit flipped", flipped},
		{"twice the record", Saved[3] + Saved[3]},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.Name);
		Put(File(), c.Bytes);
		EXPECT_EQ(Load(), 2);
		EXPECT_EQ(Stop, 77);
		EXPECT_EQ(Contents(File()), c.Bytes) << "a damaged file is kept";
	}
}

TEST_F(CheckpointTest, SomethingOtherThanAFileIsRefused)
{
	fs::create_directory(File());
	EXPECT_EQ(Load(), 2);

	// The folder must go first, as mkfifo fails on a name in use. Opening a FIFO for reading
	// normally waits for a writer, so a careless load would hang here.
	fs::remove(File());
	ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
	EXPECT_EQ(Load(), 2);
	EXPECT_EQ(Stop, 77);
}

// A player may keep the checkpoint elsewhere and link it in; a link is read as its target.
TEST_F(CheckpointTest, HostileFilesAreLoadedOrRefusedAndNothingOutsideChanges)
{
	struct Expected
	{
		int Result;
		int Stop;
	};
	// A dangling link counts as no file, hence 0; a link to a FIFO is refused.
	const std::map<HostileKind, Expected> expected = {
		{HostileKind::LinkToGood, {1, 2}},
		{HostileKind::DanglingLink, {0, 77}},
		{HostileKind::FifoBehindLink, {2, 77}},
		{HostileKind::Folder, {2, 77}},
		{HostileKind::Oversized, {2, 77}},
		{HostileKind::PlantedTempLink, {1, 2}},
	};
	ForEachHostileCase(Folder, "HarbourCircuit.sav", Saved[2], Saved[2] + "x",
		[&](const fs::path& file, HostileKind kind)
		{
			int stop = 77;
			EXPECT_EQ(LoadCheckpoint(file, stop), expected.at(kind).Result);
			EXPECT_EQ(stop, expected.at(kind).Stop);
			// Stop 3 is saved after the load, so the new bytes differ from the stop 2 record the
			// case began with.
			if (ExpectSavedAndSweep(file, kind, SaveCheckpoint(file, Tervalon::SafeFiles::TemporaryNameFor(file), 3)))
			{
				EXPECT_EQ(Contents(file), Saved[3]);
			}
		});
}

TEST_F(CheckpointTest, StopOutsideTheRouteIsNotWritten)
{
	Put(File(), Saved[2]);
	// The nearest values on either side of the valid range.
	for (const int stop : {-1, 4})
	{
		SCOPED_TRACE(stop);
		EXPECT_FALSE(SaveCheckpoint(File(), Temp("FEDCBA9876543210FEDCBA9876543210"), stop));
		EXPECT_EQ(Contents(File()), Saved[2]);
		EXPECT_FALSE(fs::exists(Temp("FEDCBA9876543210FEDCBA9876543210")));
	}
}

TEST_F(CheckpointTest, AFailedWriteKeepsTheOldCheckpoint)
{
	Put(File(), Saved[1]);
	// The temporary name is already in use, which makes the save fail before it can replace the
	// old checkpoint.
	Put(Temp("TAKEN"), "x");
	EXPECT_FALSE(SaveCheckpoint(File(), Temp("TAKEN"), 2));
	EXPECT_EQ(Load(), 1);
	EXPECT_EQ(Stop, 1);
}
