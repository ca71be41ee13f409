/*
 * Checks path splitting and joining, file manager calls, text files and the ini cache, the last
 * three against real files in a test folder. Most file tests go one way through the engine code
 * and the other way through the folder helper, so the exact bytes on disk are compared and not
 * just a round trip. The ini tests that save do so with one cache, flush it, and then read through
 * a second cache, which has to take its values from the file.
 */
#include "HAL/FileManager.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

TEST(PathRules, SplittingAndChangingNames)
{
	EXPECT_EQ("/a/b", ToUtf8(FPaths::GetPath(TEXT("/a/b/check.log"))));
	EXPECT_EQ("", ToUtf8(FPaths::GetPath(TEXT("check.log"))));
	EXPECT_EQ("/a/b/run.png", ToUtf8(FPaths::ChangeExtension(TEXT("/a/b/run.sav"), TEXT("png"))));
	EXPECT_EQ("/a/b/run.png", ToUtf8(FPaths::ChangeExtension(TEXT("/a/b/run.sav"), TEXT(".png"))));
	// The dot in the folder name a.d starts no extension; the name run has none, so .png is added
	// to it.
	EXPECT_EQ("/a.d/run.png", ToUtf8(FPaths::ChangeExtension(TEXT("/a.d/run"), TEXT("png"))));
	EXPECT_EQ("check", ToUtf8(FPaths::GetBaseFilename(TEXT("/a/check.log"))));
	EXPECT_EQ("log", ToUtf8(FPaths::GetExtension(TEXT("/a/check.log"))));
	EXPECT_TRUE(FPaths::IsRelative(TEXT("saves/x")));
	EXPECT_FALSE(FPaths::IsRelative(TEXT("/saves/x")));
	EXPECT_EQ("a/b/c", ToUtf8(FPaths::Combine(TEXT("a"), TEXT("b/"), FString(TEXT("c")))));
	// The part .. takes y away and the part . changes nothing, which leaves /x/z/w.
	EXPECT_EQ("/x/z/w", ToUtf8(FPaths::ConvertRelativePathToFull(TEXT("/x/y/../z/./w"))));
	EXPECT_EQ("/base/rel/f", ToUtf8(FPaths::ConvertRelativePathToFull(TEXT("/base"), TEXT("rel//f"))));
}

TEST(FileManagerRules, SizesFoldersWildcardsAndWriters)
{
	FTestFolder Folder;
	IFileManager& Files = IFileManager::Get();
	EXPECT_EQ(-1, Files.FileSize(*Folder.EnginePath("missing")));
	EXPECT_TRUE(Files.MakeDirectory(*Folder.EnginePath("a/b/c"), true));
	// A folder gives -1 just as a missing file does, so the size alone can't tell the two apart.
	EXPECT_EQ(-1, Files.FileSize(*Folder.EnginePath("a/b")));
	// Without the flag for whole trees, the missing parent x makes the call fail.
	EXPECT_FALSE(Files.MakeDirectory(*Folder.EnginePath("x/y"), false));

	// The writer comes back as a raw pointer that the caller owns, hence the unique_ptr.
	std::unique_ptr<FArchive> Writer(Files.CreateFileWriter(*Folder.EnginePath("a/one.png")));
	ASSERT_TRUE(Writer);
	char Bytes[] = "12345";
	// The array holds six bytes with its closing NUL; only the five digits are written.
	Writer->Serialize(Bytes, 5);
	EXPECT_TRUE(Writer->Close());
	EXPECT_EQ(5, Files.FileSize(*Folder.EnginePath("a/one.png")));
	EXPECT_EQ(nullptr, Files.CreateFileWriter(*Folder.EnginePath("nofolder/x.txt")));
	Folder.Write("a/two.png", "x");
	Folder.Write("a/three.txt", "x");

	TArray<FString> Found;
	Files.FindFiles(Found, *Folder.EnginePath("a/*.png"), true, false);
	// The pattern leaves out three.txt, and the names come back without their folder.
	ASSERT_EQ(2, Found.Num());
	EXPECT_EQ("one.png", ToUtf8(Found[0]));
	EXPECT_EQ("two.png", ToUtf8(Found[1]));
	EXPECT_TRUE(Files.Delete(*Folder.EnginePath("a/two.png")));
	EXPECT_FALSE(Folder.Exists("a/two.png"));
}

TEST(FileHelperRules, AppendsUtf8WithoutByteOrderMark)
{
	FTestFolder Folder;
	const FString Log = Folder.EnginePath("check.log");
	// The append flag matters here: without it the second call would replace the first line.
	const auto Append = [&](const FString& Line) {
		return FFileHelper::SaveStringToFile(Line, *Log, FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM, &IFileManager::Get(), FILEWRITE_Append);
	};
	ASSERT_TRUE(Append(TEXT("fresh\n")));
	ASSERT_TRUE(Append(FromUtf8("sch\xC3\xB6n\n")));
	// The two bytes C3 B6 are one letter in UTF-8. Comparing the whole file also shows that no
	// byte order mark stands at the start or between the two appended pieces.
	EXPECT_EQ("fresh\nsch\xC3\xB6n\n", Folder.Read("check.log"));
	FString Back;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Back, *Log));
	EXPECT_EQ("fresh\nsch\xC3\xB6n\n", ToUtf8(Back));
	EXPECT_FALSE(FFileHelper::SaveStringToFile(TEXT("x"), *Folder.EnginePath("no/such/folder.txt")));
}

class ConfigFileTest : public ::testing::Test
{
protected:
	FTestFolder Folder;
	FString File = Folder.EnginePath("Saved/Config/Linux/GameUserSettings.ini");
};

TEST_F(ConfigFileTest, WrittenValuesReadBackAfterFlushThroughARename)
{
	{
		FConfigCacheIni Config;
		Config.SetInt(TEXT("Tervalon.Harbour"), TEXT("HudPercent"), 125, File);
		Config.SetBool(TEXT("Tervalon.Harbour"), TEXT("Subtitles"), false, File);
		Config.SetString(TEXT("Tervalon.Harbour"), TEXT("Name"), TEXT("a b"), File);
		ASSERT_TRUE(Config.Flush(false, File));
	}
	EXPECT_EQ("[Tervalon.Harbour]\nHudPercent=125\nSubtitles=False\nName=a b\n", Folder.Read("Saved/Config/Linux/GameUserSettings.ini"));
	TArray<FString> Left;
	// The star matches whatever lies beside the ini file, so a leftover under another name would
	// raise the count above 1.
	IFileManager::Get().FindFiles(Left, *(FPaths::GetPath(File) / TEXT("*")), true, false);
	EXPECT_EQ(1, Left.Num()) << "no temporary file stays behind";
	FConfigCacheIni Reader;
	int32 Percent = 0;
	// Starts as the opposite of the saved value, so the check below fails if the call returns true
	// without writing.
	bool bSubtitles = true;
	EXPECT_TRUE(Reader.GetInt(TEXT("Tervalon.Harbour"), TEXT("HudPercent"), Percent, File));
	EXPECT_TRUE(Reader.GetBool(TEXT("Tervalon.Harbour"), TEXT("Subtitles"), bSubtitles, File));
	EXPECT_EQ(125, Percent);
	EXPECT_FALSE(bSubtitles);
}

TEST_F(ConfigFileTest, BoolsReadEverySpellingInAnyCase)
{
	Folder.Write("Saved/Config/Linux/GameUserSettings.ini",
		"; comment\n# another\n[S]\na=True\nb=no\nc=ON\nd=0\ne=yes\nf=FALSE\ng=1\nh=off\ni=maybe\n");
	FConfigCacheIni Config;
	const std::pair<const TCHAR*, bool> Expected[] = {
		{TEXT("a"), true}, {TEXT("b"), false}, {TEXT("c"), true}, {TEXT("d"), false},
		{TEXT("e"), true}, {TEXT("f"), false}, {TEXT("g"), true}, {TEXT("h"), false},
	};
	for (const auto& [Key, Value] : Expected)
	{
		bool Read = !Value;
		EXPECT_TRUE(Config.GetBool(TEXT("S"), Key, Read, File)) << ToUtf8(FString(Key));
		EXPECT_EQ(Value, Read) << ToUtf8(FString(Key));
	}
	bool Untouched = true;
	// The word maybe is no known spelling: the call reports failure and leaves the caller's value
	// as it was.
	EXPECT_FALSE(Config.GetBool(TEXT("S"), TEXT("i"), Untouched, File));
	EXPECT_TRUE(Untouched);
}

TEST_F(ConfigFileTest, MalformedLinesAreSkippedAndTheRestStillReads)
{
	Folder.Write("Saved/Config/Linux/GameUserSettings.ini", "orphan=1\n[S]\nnot a pair\nCount=abc\nGood=7\n");
	FConfigCacheIni Config;
	int32 Value = -1;
	// A key before the first header belongs to no section, and it must not slip into the [S] that
	// follows either.
	EXPECT_FALSE(Config.GetInt(TEXT("S"), TEXT("orphan"), Value, File));
	// The line is a proper pair, but abc is no number, so only the conversion fails and Value
	// keeps its -1.
	EXPECT_FALSE(Config.GetInt(TEXT("S"), TEXT("Count"), Value, File));
	EXPECT_EQ(-1, Value);
	EXPECT_TRUE(Config.GetInt(TEXT("S"), TEXT("Good"), Value, File));
	EXPECT_EQ(7, Value);
	FString Missing;
	EXPECT_FALSE(Config.GetString(TEXT("S"), TEXT("Nope"), Missing, Folder.EnginePath("none.ini")));
}

TEST_F(ConfigFileTest, AHandEditedFileSavesSoThatEveryValueReadsBackTheSame)
{
	// Quotes and blanks a value keeps, added keys, and names a NUL or a comment sign would spoil.
	const char Text[] = "[S]\nQuoted=\"\"inner\"\"\nSpaced=\"  padded \"\n+Added=1\n++Twice=2\n+;Comment=3\n+ =4\n"
						"Cut\0Short=5\n[Bad\0Section]\nLost=6\n[S]\nLast=7\n";
	// The text contains NUL characters, so its length is passed explicitly; built from the pointer
	// alone, the string would end after Cut. The 1 taken off is the literal's own closing NUL.
	Folder.Write("Saved/Config/Linux/GameUserSettings.ini", std::string(Text, sizeof(Text) - 1));
	{
		FConfigCacheIni Config;
		Config.SetInt(TEXT("S"), TEXT("Saved"), 1, File);
		ASSERT_TRUE(Config.Flush(false, File));
	}
	// One leading plus is dropped, so +Added=1 is saved as Added=1. The other plus lines vanish:
	// their names would be +Twice, ;Comment and blank, which would not read back the same. Both
	// names with a NUL go too, and Lost goes with its section, while Last=7 joins the first [S].
	EXPECT_EQ("[S]\nQuoted=\"\"inner\"\"\nSpaced=\"  padded \"\nAdded=1\nLast=7\nSaved=1\n",
		Folder.Read("Saved/Config/Linux/GameUserSettings.ini"));
	FConfigCacheIni Reader;
	FString Value;
	ASSERT_TRUE(Reader.GetString(TEXT("S"), TEXT("Quoted"), Value, File));
	// Reading takes off one outer pair of quotes: the stored ""inner"" gives "inner", with the
	// inner pair kept.
	EXPECT_EQ("\"inner\"", ToUtf8(Value));
	ASSERT_TRUE(Reader.GetString(TEXT("S"), TEXT("Spaced"), Value, File));
	EXPECT_EQ("  padded ", ToUtf8(Value));
}
