// How the ini cache matches sections and keys, and the order it writes them back in: the
// rules the indexed store must keep from the plain lists it replaced.
#include "Misc/ConfigCacheIni.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// One small ini file, one lookup in it, and the text expected on disk after a further key is
// saved.
struct IniCase
{
	const char* Name;
	const char* Text;
	// Section, key and the value read (nullptr: the key is not found there).
	const char* Section;
	const char* Key;
	const char* Value;
	// The file written back after one more key ("[S]" then "Added=1") is set and flushed.
	const char* Written;
	friend void PrintTo(const IniCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

// In the first case a=3 overwrites a=1 where that stands, so the file goes back as a=3, b=2, and
// only then the new key.
const IniCase Cases[] = {
	{"LaterDuplicateWinsInTheFirstPlace", "[S]\na=1\nb=2\na=3\n", "S", "a", "3", "[S]\na=3\nb=2\nAdded=1\n"},
	{"KeysMatchInAnyCaseAndKeepTheirFirstSpelling", "[S]\nVolume=1\nVOLUME=2\n", "S", "volume", "2", "[S]\nVolume=2\nAdded=1\n"},
	{"APlusSignAddsToTheSameKey", "[S]\nPath=a\n+Path=b\n", "S", "path", "b", "[S]\nPath=b\nAdded=1\n"},
	{"SectionNamesMatchExactly", "[S]\na=1\n[s]\na=2\n", "s", "a", "2", "[S]\na=1\nAdded=1\n\n[s]\na=2\n"},
	{"ASectionInAnotherCaseIsNotFound", "[Sound]\na=1\n", "SOUND", "a", nullptr, "[Sound]\na=1\n\n[S]\nAdded=1\n"},
	{"AReopenedSectionGrowsWhereItFirstStood", "[S]\na=1\n[T]\nb=2\n[S]\nc=3\n", "S", "c", "3", "[S]\na=1\nc=3\nAdded=1\n\n[T]\nb=2\n"},
	{"AHeaderWithoutKeysIsNoSection", "[Empty]\n[S]\na=1\n", "Empty", "a", nullptr, "[S]\na=1\nAdded=1\n"},
};

class IniRules : public testing::TestWithParam<IniCase>
{
protected:
	FTestFolder Folder;
	// This initialiser uses Folder, and members are initialised in the order they are declared, so
	// Folder must stay above it.
	FString File = Folder.EnginePath("Settings.ini");
};

TEST_P(IniRules, ReadAndWriteBackAsBefore)
{
	const IniCase& Case = GetParam();
	Folder.Write("Settings.ini", Case.Text);
	FConfigCacheIni Config;
	FString Value;
	const bool bFound = Config.GetString(*FString(Case.Section), *FString(Case.Key), Value, File);
	// A null Value in the case means the lookup itself must fail, not that it finds an empty text.
	EXPECT_EQ(Case.Value != nullptr, bFound);
	if (Case.Value)
	{
		EXPECT_EQ(Case.Value, ToUtf8(Value));
	}
	// Where the file has no [S], this creates it behind the sections already there: [Sound] keeps
	// its place and [S] follows after a blank line.
	Config.SetInt(TEXT("S"), TEXT("Added"), 1, File);
	ASSERT_TRUE(Config.Flush(false, File));
	EXPECT_EQ(Case.Written, Folder.Read("Settings.ini"));
}

INSTANTIATE_TEST_SUITE_P(Ini, IniRules, testing::ValuesIn(Cases), [](const auto& Info) { return std::string(Info.param.Name); });

TEST(IniIndex, RemovingAKeyKeepsEveryOtherKeyFoundAndTheOrder)
{
	FTestFolder Folder;
	const FString File = Folder.EnginePath("Settings.ini");
	Folder.Write("Settings.ini", "[S]\na=1\nb=2\nc=3\nd=4\n");
	FConfigCacheIni Config;
	EXPECT_TRUE(Config.RemoveKey(TEXT("S"), TEXT("B"), File)) << "removal ignores case as reading does";
	EXPECT_FALSE(Config.RemoveKey(TEXT("S"), TEXT("b"), File));
	// Section names match exactly, so [s] is not [S] and its key a must survive, as the file read
	// at the end confirms.
	EXPECT_FALSE(Config.RemoveKey(TEXT("s"), TEXT("a"), File));
	int32 Value = 0;
	// Key d stood behind the removed b, so an index still holding the old positions would miss it
	// or give another key's value.
	EXPECT_TRUE(Config.GetInt(TEXT("S"), TEXT("d"), Value, File));
	EXPECT_EQ(4, Value);
	// Key b is gone by now and is added anew at the end, while c still exists and changes in
	// place.
	Config.SetInt(TEXT("S"), TEXT("b"), 5, File);
	Config.SetInt(TEXT("S"), TEXT("c"), 6, File);
	ASSERT_TRUE(Config.Flush(false, File));
	EXPECT_EQ("[S]\na=1\nc=6\nd=4\nb=5\n", Folder.Read("Settings.ini")) << "a key set again after removal goes last";
}

TEST(IniIndex, AFileOfManyKeysAndSectionsReadsEveryValue)
{
	FTestFolder Folder;
	const FString File = Folder.EnginePath("Settings.ini");
	std::string Text = "[Many]\n";
	for (int Key = 0; Key < 20000; ++Key) Text += "k" + std::to_string(Key) + "=" + std::to_string(Key) + "\n";
	for (int Section = 0; Section < 20000; ++Section) Text += "[s" + std::to_string(Section) + "]\nv=" + std::to_string(Section) + "\n";
	Folder.Write("Settings.ini", Text);
	FConfigCacheIni Config;
	// The first, one inner and the last entry are looked up, both among the keys of one large
	// section and among the many small sections.
	for (int Index : {0, 12345, 19999})
	{
		int32 Value = -1;
		// The file spells the key with a small k; the capital here checks that matching in any
		// case also holds at this size. The section name below keeps its exact spelling, as it
		// must.
		EXPECT_TRUE(Config.GetInt(TEXT("Many"), *FString("K" + std::to_string(Index)), Value, File)) << Index;
		EXPECT_EQ(Index, Value);
		EXPECT_TRUE(Config.GetInt(*FString("s" + std::to_string(Index)), TEXT("v"), Value, File)) << Index;
		EXPECT_EQ(Index, Value);
	}
	Config.SetInt(TEXT("Many"), TEXT("k0"), -1, File);
	ASSERT_TRUE(Config.Flush(false, File));
	// The first match is the line right after the [Many] header, so only k0 changes, and it is
	// expected to keep its place.
	Text.replace(Text.find("k0=0\n"), 5, "k0=-1\n");
	Text.pop_back();
	// Sections are written one blank line apart.
	std::string Expected;
	for (size_t At = 0; At < Text.size(); ++At)
	{
		// A bracket occurs only at the start of a header in this text, so each one marks a new
		// section. The header at position 0 has nothing before it and gets no blank line.
		if (Text[At] == '[' && At > 0) Expected += '\n';
		Expected += Text[At];
	}
	EXPECT_EQ(Expected + "\n", Folder.Read("Settings.ini"));
}
}
