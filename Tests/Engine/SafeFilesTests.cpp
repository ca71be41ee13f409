// The durable replacement, the temporary-name rule and the start-up sweep that the engine and
// the game's core share, and the engine's settings file written and read through them.
#include "DurableReplace.h"
#include "HostileFiles.h"
#include "KillTrials.h"
#include "Misc/ConfigCacheIni.h"
#include "TemporaryFiles.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace Tervalon::SafeFiles;

namespace
{
// Sorted because directory_iterator gives entries in no fixed order, while the tests compare the
// whole list. It looks one level deep and lists folders and links under their own names.
std::vector<std::string> Names(const fs::path& Folder)
{
	std::vector<std::string> Found;
	for (const auto& Entry : fs::directory_iterator(Folder))
	{
		Found.push_back(Entry.path().filename().string());
	}
	std::sort(Found.begin(), Found.end());
	return Found;
}

class SafeFilesTest : public ::testing::Test
{
protected:
	fs::path In(const std::string& Name) const { return Folder.Path(Name); }
	FTestFolder Folder;
};
} // namespace

TEST(TemporaryNameRule, FreshRandomSiblingsThatOnlyTheRuleMatches)
{
	const fs::path Target = "/saves/GameUserSettings.ini";
	const fs::path First = TemporaryNameFor(Target);
	EXPECT_EQ(First.parent_path(), Target.parent_path());
	EXPECT_TRUE(IsTemporaryName(First.filename().string()));
	// The target is the same in both calls, so the name must hold something fresh. A name derived
	// from the target alone would let two writers share one temporary.
	EXPECT_NE(First, TemporaryNameFor(Target));

	struct Case
	{
		const char* Name;
		bool Matches;
	};
	// Together the cases pin the rule: a non-empty stem, a dot, 32 upper-case hex digits, then
	// ".tmp" in lower case. The fifth name has 31 digits, and the sixth lacks the dot before them.
	const Case Cases[] = {
		{"HarbourCircuit.sav.0123456789ABCDEF0123456789ABCDEF.tmp", true},
		{"x.0123456789ABCDEF0123456789ABCDEF.tmp", true},
		{".0123456789ABCDEF0123456789ABCDEF.tmp", false},
		{"x.0123456789abcdef0123456789abcdef.tmp", false},
		{"x.0123456789ABCDEF0123456789ABCDE.tmp", false},
		{"x0123456789ABCDEF0123456789ABCDEF.tmp", false},
		{"x.0123456789ABCDEF0123456789ABCDEF.TMP", false},
		{"GameUserSettings.ini.4242.tmp", false},
		{"shot.png.4242.part", false},
	};
	for (const Case& Each : Cases)
	{
		EXPECT_EQ(IsTemporaryName(Each.Name), Each.Matches) << Each.Name;
	}
}

TEST_F(SafeFilesTest, TheSweepRemovesOnlyUnlockedLeftoversOfTheRuleInTheFolderItself)
{
	// A dot and 31 hex digits; the digit added to each file name below completes the 32 the rule
	// asks for and keeps the names apart.
	const std::string Digits = ".0123456789ABCDEF0123456789ABCDE";
	Folder.Write("a.sav" + Digits + "0.tmp", "left by a killed writer");
	Folder.Write("a.sav" + Digits + "1.tmp", "being written");
	// Plays the live writer. A flock belongs to the open file description, so this lock also holds
	// against another open of the file within this same process.
	const int Live = ::open(In("a.sav" + Digits + "1.tmp").c_str(), O_RDONLY | O_CLOEXEC);
	ASSERT_EQ(::flock(Live, LOCK_EX), 0);
	Folder.Write("victim", "kept");
	// The link and the folder below both have matching names, so only what they are can keep them
	// from being removed.
	fs::create_symlink(In("victim"), In("a.sav" + Digits + "2.tmp"));
	fs::create_directory(In("a.sav" + Digits + "3.tmp"));
	Folder.Write("a.sav.4242.tmp", "another pattern");
	fs::create_directory(In("below"));
	Folder.Write("below/a.sav" + Digits + "4.tmp", "not this folder");

	// Just the file ending in 0 goes: 1 is locked, 2 is a link, 3 is a folder, and 4 lies one
	// level down.
	EXPECT_EQ(RemoveLeftoverTemporaries(fs::path(Folder.Get())), 1);
	const std::vector<std::string> Kept = {"a.sav" + Digits + "1.tmp", "a.sav" + Digits + "2.tmp",
		"a.sav" + Digits + "3.tmp", "a.sav.4242.tmp", "below", "victim"};
	EXPECT_EQ(Names(fs::path(Folder.Get())), Kept);
	EXPECT_EQ(Folder.Read("victim"), "kept");
	EXPECT_EQ(Names(In("below")).size(), 1u);

	::close(Live);
	// Closing the descriptor dropped the lock, so the file ending in 1 now counts as a leftover.
	EXPECT_EQ(RemoveLeftoverTemporaries(fs::path(Folder.Get())), 1) << "unlocked once its writer is gone";
	// A folder that does not exist gives zero, not an error.
	EXPECT_EQ(RemoveLeftoverTemporaries(In("missing")), 0);
}

TEST_F(SafeFilesTest, AReplacementTakesTheModeAndReplacesALinkNotItsTarget)
{
	Folder.Write("real.ini", "old");
	fs::create_symlink(In("real.ini"), In("a.ini"));
	ASSERT_TRUE(ReplaceDurably(In("a.ini"), "new", 0600));
	EXPECT_FALSE(fs::is_symlink(In("a.ini")));
	EXPECT_EQ(Folder.Read("a.ini"), "new");
	EXPECT_EQ(Folder.Read("real.ini"), "old");
	struct stat Info{};
	// stat follows links, but the check above has shown that a.ini is no longer one, so this is
	// the mode of the new file itself.
	ASSERT_EQ(::stat(In("a.ini").c_str(), &Info), 0);
	EXPECT_EQ(Info.st_mode & 0777, 0600u);
	// The exact listing also shows that no temporary stays behind after a success; the one at the
	// end shows the same after both failures.
	EXPECT_EQ(Names(fs::path(Folder.Get())), (std::vector<std::string>{"a.ini", "real.ini"}));

	fs::create_directory(In("folder.ini"));
	EXPECT_FALSE(ReplaceDurably(In("folder.ini"), "new", 0600));
	EXPECT_FALSE(ReplaceDurably(In("missing/a.ini"), "new", 0600));
	EXPECT_EQ(Names(fs::path(Folder.Get())), (std::vector<std::string>{"a.ini", "folder.ini", "real.ini"}));
}

// The player may link the settings to a file kept elsewhere; saving replaces the link.
TEST_F(SafeFilesTest, HostileSettingsFilesAreReadOrIgnoredAndNothingOutsideChanges)
{
	const std::string Good = "[Tervalon.Harbour]\nHudPercent=125\n";
	// One byte over 16 MiB, 16777217 in total. The valid setting still stands at the front, so the
	// size is what sets this content apart from Good.
	const std::string Oversized = Good + std::string((16u << 20) + 1 - Good.size(), ';');
	ForEachHostileCase(fs::path(Folder.Get()), "GameUserSettings.ini", Good, Oversized,
		[&](const fs::path& File, HostileKind Kind)
		{
			const bool bReadable = LeadsToGood(Kind);
			const FString Ini(File.string());
			FConfigCacheIni Config;
			int32 Percent = 0;
			// Where the file does not lead to the good content, the read must fail and leave
			// Percent at its initial 0.
			EXPECT_EQ(Config.GetInt(TEXT("Tervalon.Harbour"), TEXT("HudPercent"), Percent, Ini), bReadable);
			EXPECT_EQ(Percent, bReadable ? 125 : 0);
			// Saving goes through the same config object even after a failed read, so an ignored
			// file must not block later writes.
			Config.SetInt(TEXT("Tervalon.Harbour"), TEXT("HudPercent"), 90, Ini);
			if (ExpectSavedAndSweep(File, Kind, Config.Flush(false, Ini)))
			{
				// The old HudPercent=125 must be replaced, not joined by a second line.
				EXPECT_EQ(Folder.Read(fs::relative(File, Folder.Get()).string()), "[Tervalon.Harbour]\nHudPercent=90\n");
			}
		});
}

// Killed at random moments while flushing the settings over and over, the file always holds
// one version whole, and the start-up sweep removes every temporary the kills left.
TEST_F(SafeFilesTest, AKillMidFlushLeavesWholeSettingsAndOnlySweepableTemporaries)
{
	const FString Ini(In("GameUserSettings.ini").string());
	const FString Long(std::string(3000, 'l'));
	// A new config for every flush, so no values are carried over in memory from the one before.
	const auto Flush = [&](const FString& Value)
	{
		FConfigCacheIni Config;
		Config.SetString(TEXT("Tervalon.Harbour"), TEXT("Text"), *Value, Ini);
		Config.Flush(false, Ini);
	};
	int Swept = 0;
	// The first callback puts a whole file in place, the second writes without ever returning, and
	// the third checks what a kill left.
	KillWhileWriting(
		60, [&] { Flush(Long); },
		[&]
		{
			for (int Round = 0;; ++Round)
			{
				// Round 0 writes the short text, round 1 the long one, and so on. The files are 30
				// and 3025 bytes, so a cut or mixed write matches neither.
				Flush(Round % 2 ? Long : FString(TEXT("short")));
			}
		},
		[&]
		{
			const std::string Now = Folder.Read("GameUserSettings.ini");
			EXPECT_TRUE(Now == "[Tervalon.Harbour]\nText=" + std::string(3000, 'l') + "\n"
				|| Now == "[Tervalon.Harbour]\nText=short\n")
				<< Now.size() << " bytes";
			Swept += RemoveLeftoverTemporaries(fs::path(Folder.Get()));
			EXPECT_EQ(Names(fs::path(Folder.Get())), std::vector<std::string>{"GameUserSettings.ini"});
		});
	// Recorded, not asserted, because a kill may land when no temporary exists.
	RecordProperty("temporaries_swept", Swept);
}
