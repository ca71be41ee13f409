/*
 * Checks the checksum, the writing of a file through a temporary sibling, and the size-limited
 * reading of one. The write tests look at what is left on disk as well as the result: the target
 * must hold either its old or its new content whole, and a failed write must not leave its own
 * temporary behind. The read tests run the same paths with links followed and refused, and expect
 * an empty output whenever nothing was read.
 */
#include "HarbourFiles.h"

#include "CoreTempFolder.h"
#include "KillTrials.h"
#include "TemporaryFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

using Tervalon::Harbour::HarbourCrc32;
using Tervalon::Harbour::HarbourLinks;
using Tervalon::Harbour::HarbourRead;
using Tervalon::Harbour::ReadHarbourFile;
using Tervalon::Harbour::WriteHarbourFile;

namespace fs = std::filesystem;

TEST(HarbourCrc32Test, MatchesTheStandardChecksum)
{
	struct Case
	{
		std::string_view Bytes;
		std::uint32_t Crc;
	};
	// 0xCBF43926 is the well-known check value of CRC-32. The single zero byte needs its explicit
	// length, or the view would be empty; its checksum differs from that of no bytes because the
	// register does not start at zero. Four 0xFF bytes cancel that starting value, leaving zero
	// for the final inversion.
	const Case cases[] = {
		{"", 0x00000000u},
		{"123456789", 0xCBF43926u},
		{"IEND", 0xAE426082u},
		{std::string_view("\0", 1), 0xD202EF8Du},
		{"The quick brown fox jumps over the lazy dog", 0x414FA339u},
		{"\xFF\xFF\xFF\xFF", 0xFFFFFFFFu},
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(HarbourCrc32(c.Bytes), c.Crc) << c.Bytes;
	}
}

class WriteHarbourFileTest : public CoreTempFolder
{
};

TEST_F(WriteHarbourFileTest, CreatesMissingFoldersAndWritesTheContent)
{
	const fs::path target = In("saves/deep/route.json");
	// The length of 17 is given because the zero after "bytes" would otherwise end the string at
	// 5.
	const std::string content("bytes\0with a zero", 17);
	ASSERT_TRUE(WriteHarbourFile(target, In("saves/deep/route.json.A1.tmp"), content));
	EXPECT_EQ(Contents(target), content);
	EXPECT_FALSE(fs::exists(In("saves/deep/route.json.A1.tmp")));
}

TEST_F(WriteHarbourFileTest, ReplacesAnExistingFileWhole)
{
	const fs::path target = In("relief.sav");
	// The old content is much longer than the new, so overwriting in place without truncating
	// would leave a tail of it.
	Put(target, std::string(500, 'o'));
	ASSERT_TRUE(WriteHarbourFile(target, In("relief.sav.B2.tmp"), "new"));
	EXPECT_EQ(Contents(target), "new");

	ASSERT_TRUE(WriteHarbourFile(target, In("relief.sav.B3.tmp"), ""));
	EXPECT_TRUE(fs::is_regular_file(target));
	EXPECT_EQ(fs::file_size(target), 0u);
}

TEST_F(WriteHarbourFileTest, RefusesATempNameThatIsNotASiblingOfTheTarget)
{
	struct Case
	{
		const char* Name;
		fs::path File;
		fs::path Temp;
	};
	// The folder "new" does not exist in any case, so its absence afterwards shows that the names
	// are checked before folders are created.
	const Case cases[] = {
		{"temp is the target", In("new/a.sav"), In("new/a.sav")},
		{"temp in another folder", In("new/a.sav"), In("other/a.sav.C.tmp")},
		{"temp in a subfolder", In("new/a.sav"), In("new/sub/a.sav.C.tmp")},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.Name);
		EXPECT_FALSE(WriteHarbourFile(c.File, c.Temp, "x"));
		EXPECT_FALSE(fs::exists(In("new")));
		EXPECT_FALSE(fs::exists(In("other")));
	}
}

TEST_F(WriteHarbourFileTest, LeavesAnExistingTempAndTheTargetAlone)
{
	const fs::path target = In("a.sav");
	Put(target, "old");
	// Three ways a temporary name can be taken: a file, a folder and a link to nothing. Writing
	// through the link would create "elsewhere", which is why its absence is checked below.
	Put(In("a.sav.D.tmp"), "someone else's");
	fs::create_directory(In("a.sav.E.tmp"));
	fs::create_symlink(In("elsewhere"), In("a.sav.F.tmp"));

	EXPECT_FALSE(WriteHarbourFile(target, In("a.sav.D.tmp"), "new"));
	EXPECT_FALSE(WriteHarbourFile(target, In("a.sav.E.tmp"), "new"));
	EXPECT_FALSE(WriteHarbourFile(target, In("a.sav.F.tmp"), "new"));

	EXPECT_EQ(Contents(target), "old");
	EXPECT_EQ(Contents(In("a.sav.D.tmp")), "someone else's");
	EXPECT_TRUE(fs::is_directory(In("a.sav.E.tmp")));
	EXPECT_FALSE(fs::exists(In("elsewhere")));
}

TEST_F(WriteHarbourFileTest, AFolderInTheTargetsPlaceFailsAndLeavesNoTemp)
{
	fs::create_directory(In("a.sav"));
	Put(In("a.sav/keep"), "k");
	EXPECT_FALSE(WriteHarbourFile(In("a.sav"), In("a.sav.G.tmp"), "new"));
	EXPECT_FALSE(fs::exists(In("a.sav.G.tmp")));
	EXPECT_EQ(Contents(In("a.sav/keep")), "k");
}

TEST_F(WriteHarbourFileTest, AFileInTheFoldersPlaceFails)
{
	Put(In("saves"), "not a folder");
	EXPECT_FALSE(WriteHarbourFile(In("saves/a.sav"), In("saves/a.sav.H.tmp"), "new"));
	EXPECT_EQ(Contents(In("saves")), "not a folder");
}

TEST_F(WriteHarbourFileTest, SavesArePrivateToThePlayer)
{
	ASSERT_TRUE(WriteHarbourFile(In("a.sav"), In("a.sav.J.tmp"), "new"));
	struct stat info{};
	ASSERT_EQ(::stat(In("a.sav").c_str(), &info), 0);
	// The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
	EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(WriteHarbourFileTest, ALinkAtTheTargetIsReplacedAndWhatItPointsAtIsKept)
{
	fs::create_directory(In("outside"));
	Put(In("outside/real.sav"), "old");
	fs::create_symlink(In("outside/real.sav"), In("a.sav"));
	ASSERT_TRUE(WriteHarbourFile(In("a.sav"), In("a.sav.K.tmp"), "new"));
	EXPECT_FALSE(fs::is_symlink(In("a.sav")));
	EXPECT_EQ(Contents(In("a.sav")), "new");
	EXPECT_EQ(Contents(In("outside/real.sav")), "old");
}

// Killed at random moments while saving over and over, the target always holds one save
// whole, and the start-up sweep removes every temporary the kills left.
TEST_F(WriteHarbourFileTest, AKillMidSaveLeavesAWholeFileAndOnlySweepableTemporaries)
{
	const fs::path target = In("a.sav");
	// The two saves differ in both letter and length, so a cut-off or mixed file matches neither.
	const std::string first(3000, 'a');
	const std::string second(100, 'b');
	const auto save = [&](const std::string& bytes)
	{ return WriteHarbourFile(target, Tervalon::SafeFiles::TemporaryNameFor(target), bytes); };
	int swept = 0;
	KillWhileWriting(
		60, [&] { save(first); },
		[&]
		{
			// The loop has no exit and ends by being killed. Round 0 writes the short content,
			// round 1 the long one, and so on.
			for (int round = 0;; ++round)
			{
				save(round % 2 ? first : second);
			}
		},
		[&]
		{
			const std::string now = Contents(target);
			EXPECT_TRUE(now == first || now == second) << now.size() << " bytes";
			// The sweep must come before the count, which then expects the target as the sole
			// entry.
			swept += Tervalon::SafeFiles::RemoveLeftoverTemporaries(Folder);
			EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 1);
		});
	// The number is recorded, not checked, since a kill need not land while a temporary exists.
	RecordProperty("temporaries_swept", swept);
}

class ReadHarbourFileTest : public CoreTempFolder
{
};

TEST_F(ReadHarbourFileTest, ReadsARegularFileUpToTheLimit)
{
	Put(In("ten"), "0123456789");
	Put(In("empty"), "");
	// Stale text shows that a read replaces the output instead of adding to it, even when the file
	// is empty.
	std::string out = "stale";
	EXPECT_EQ(ReadHarbourFile(In("ten"), 10, out, HarbourLinks::Refuse), HarbourRead::Read);
	EXPECT_EQ(out, "0123456789");
	EXPECT_EQ(ReadHarbourFile(In("empty"), 10, out, HarbourLinks::Refuse), HarbourRead::Read);
	EXPECT_EQ(out, "");
}

TEST_F(ReadHarbourFileTest, ALargeFileIsReadWhole)
{
	const std::string big(10000, 'b');
	Put(In("big"), big);
	std::string out;
	EXPECT_EQ(ReadHarbourFile(In("big"), big.size(), out, HarbourLinks::Refuse), HarbourRead::Read);
	EXPECT_EQ(out, big);
	// The limit is inclusive: 10000 bytes pass with a limit of 10000 and fail with 9999. The
	// failure also has to clear the text left by the read before.
	EXPECT_EQ(ReadHarbourFile(In("big"), big.size() - 1, out, HarbourLinks::Refuse), HarbourRead::Unusable);
	EXPECT_EQ(out, "");
}

TEST_F(ReadHarbourFileTest, FollowsLinksOnlyWhenAskedAndNeverBlocks)
{
	Put(In("eleven"), "0123456789!");
	Put(In("target"), "0123456789");
	fs::create_symlink(In("target"), In("link"));
	fs::create_symlink(In("nowhere"), In("dangling"));
	fs::create_directory(In("folder"));
	ASSERT_EQ(::mkfifo(In("fifo").c_str(), 0600), 0);
	fs::create_symlink(In("fifo"), In("fifo-link"));
	// This device never reports an end, so reading until one would not return.
	fs::create_symlink("/dev/zero", In("device-link"));
	fs::create_symlink(In("folder"), In("folder-link"));

	struct Case
	{
		const char* Name;
		fs::path File;
		HarbourRead Followed;
		HarbourRead Refused;
	};
	// A dangling link is missing when followed, but unusable when links are refused, because the
	// link itself exists. A path below a regular file is unusable too, not missing.
	const Case cases[] = {
		{"missing", In("absent"), HarbourRead::Missing, HarbourRead::Missing},
		{"one byte too long", In("eleven"), HarbourRead::Unusable, HarbourRead::Unusable},
		{"link to a good file", In("link"), HarbourRead::Read, HarbourRead::Unusable},
		{"dangling link", In("dangling"), HarbourRead::Missing, HarbourRead::Unusable},
		{"folder", In("folder"), HarbourRead::Unusable, HarbourRead::Unusable},
		{"link to a folder", In("folder-link"), HarbourRead::Unusable, HarbourRead::Unusable},
		{"FIFO without a writer", In("fifo"), HarbourRead::Unusable, HarbourRead::Unusable},
		{"FIFO behind a link", In("fifo-link"), HarbourRead::Unusable, HarbourRead::Unusable},
		{"device", "/dev/zero", HarbourRead::Unusable, HarbourRead::Unusable},
		{"device behind a link", In("device-link"), HarbourRead::Unusable, HarbourRead::Unusable},
		{"below a file", In("target/child"), HarbourRead::Unusable, HarbourRead::Unusable},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.Name);
		std::string out = "stale";
		EXPECT_EQ(ReadHarbourFile(c.File, 10, out, HarbourLinks::Follow), c.Followed);
		EXPECT_EQ(out, c.Followed == HarbourRead::Read ? "0123456789" : "");
		out = "stale";
		EXPECT_EQ(ReadHarbourFile(c.File, 10, out, HarbourLinks::Refuse), c.Refused);
		// No case here is readable with links refused, so the output must be empty each time.
		EXPECT_EQ(out, "");
	}
}

TEST_F(ReadHarbourFileTest, AnUnreadableFileIsUnusable)
{
	// The superuser can read the file whatever its mode, so the expected failure would not happen.
	if (::geteuid() == 0)
	{
		GTEST_SKIP() << "permissions do not bind the superuser";
	}
	Put(In("locked"), "0123456789");
	// The file exists but cannot be opened, which must be told apart from a missing one.
	fs::permissions(In("locked"), fs::perms::none);
	std::string out;
	EXPECT_EQ(ReadHarbourFile(In("locked"), 10, out, HarbourLinks::Refuse), HarbourRead::Unusable);
}
