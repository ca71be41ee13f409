// City postcards on the real level: the photo at a city's viewpoint and the plain screenshot
// elsewhere, completion once the engine has written the file, the failures that leave the
// city without one, the newest complete postcard found at start-up, and the viewer.
#include "CitySession.h"

#include "HarbourPostcard.h"

#include "ImageUtils.h"
#include "Misc/DateTime.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

namespace
{
using namespace HarbourFlightTests;
using Inspector = FHarbourPawnInspector;

// Encodes a real 4 by 4 image of one colour with the engine's own compressor, so the result passes
// as a finished screenshot without one being rendered.
std::vector<uint8> PngBytes()
{
	TArray<FColor> Pixels;
	Pixels.Init(FColor(40, 90, 160, 255), 4 * 4);
	TArray<uint8> Png;
	FImageUtils::PNGCompressImageArray(4, 4, Pixels, Png);
	return std::vector<uint8>(Png.begin(), Png.end());
}

// The end chunk is the last 12 bytes of a PNG; without it the file is still being written.
std::vector<uint8> TruncatedPngBytes()
{
	std::vector<uint8> Bytes = PngBytes();
	// The end chunk carries no data: four bytes each of length, type and checksum make the 12.
	// Everything before it stays valid, so only a check of the file's end can notice the cut.
	Bytes.resize(Bytes.size() - 12);
	return Bytes;
}

// Creates the parent folders first, because a file stream does not. The stream is a temporary that
// closes at the end of its statement, so the bytes are in the file when the function returns.
void WriteBytes(const std::filesystem::path& File, const std::vector<uint8>& Bytes)
{
	std::filesystem::create_directories(File.parent_path());
	std::ofstream(File, std::ios::binary).write(reinterpret_cast<const char*>(Bytes.data()), Bytes.size());
}

class Postcard : public CitySession
{
protected:
	std::filesystem::path Folder() const { return Game.Folder() / "CityPostcards"; }
	std::filesystem::path PlainShot(int Number) const
	{
		return Game.Folder() / "Saved" / "Screenshots" / "Linux" / FormatShot(Number);
	}

	std::vector<std::string> PostcardFiles() const
	{
		std::vector<std::string> Names;
		std::error_code Error;
		// With the error code, a folder that does not exist gives an empty list instead of an
		// exception. Directory order is unspecified, hence the sort below.
		for (const auto& Entry : std::filesystem::directory_iterator(Folder(), Error))
		{
			Names.push_back(Entry.path().filename().string());
		}
		std::sort(Names.begin(), Names.end());
		return Names;
	}

	// The path the pawn holds for the city, as text; empty when the city has no postcard.
	std::string Entry(int City) const { return ToUtf8(Inspector::Postcards(*Pawn)[City]); }
	// Reads the log from the start on each call and counts whole lines equal to Word, so a longer
	// word that contains it is not counted. A missing log gives 0.
	int LoggedCount(const std::string& Word) const
	{
		std::ifstream Stream(Game.CheckLog());
		int Count = 0;
		for (std::string Line; std::getline(Stream, Line);)
		{
			Count += Line == Word ? 1 : 0;
		}
		return Count;
	}
	bool ShowsError() const { return Drawn(Label("CITY_PHOTO_ERROR")); }

private:
	static std::string FormatShot(int Number)
	{
		char Name[32];
		// Pads the number to five digits: 0 becomes ScreenShot00000.png and 1 becomes
		// ScreenShot00001.png.
		std::snprintf(Name, sizeof(Name), "ScreenShot%05d.png", Number);
		return Name;
	}
};

bool Exists(const std::filesystem::path& File)
{
	std::error_code Error;
	return std::filesystem::exists(File, Error);
}

struct PhotoCase
{
	const char* Name;
	// GoogleTest finds this through the argument's type and prints the case's name in its messages
	// instead of the raw bytes of the struct.
	friend void PrintTo(const PhotoCase& Case, std::ostream* Out) { *Out << Case.Name; }
	int City;
};

class PhotoInEachCity : public Postcard, public testing::WithParamInterface<PhotoCase>
{
};
}

// Follows the photo key through three situations: away from the viewpoint, at it without a
// postcard, and at it with one. Only the second makes a postcard; the other two go to the engine's
// numbered screenshots.
TEST_P(PhotoInEachCity, AtTheViewpointBecomesTheCitysPostcardElsewhereAPlainScreenshot)
{
	const int City = GetParam().City;
	const Tervalon::Harbour::CityFlight& Flight = Tervalon::Harbour::CityFlights[City];
	Boot();
	EnterByMenu(City);
	Tap(EKeys::P);
	EXPECT_TRUE(Exists(PlainShot(0))) << "far from the viewpoint";
	EXPECT_FALSE(Exists(Folder()));

	FlyToPhotoPoint(City);
	// Climbs for 240 frames above the photo point, so the prompt checked below can only show if
	// the distance ignores height.
	Hold(EKeys::E, 240);
	Game.Step();
	EXPECT_TRUE(Drawn("[P / X] " + Label("MENU_TAKE_PHOTO"))) << "the height does not count";
	// Before and After bracket the photo. The format has a fixed width of 14 digits, from year
	// down to second, so comparing the strings compares the times.
	const std::string Before = ToUtf8(FDateTime::UtcNow().ToString(TEXT("%Y%m%d%H%M%S")));
	Tap(EKeys::P);
	Game.Step();
	const std::string After = ToUtf8(FDateTime::UtcNow().ToString(TEXT("%Y%m%d%H%M%S")));

	const std::vector<std::string> Files = PostcardFiles();
	ASSERT_EQ(Files.size(), 1u);
	std::smatch Parts;
	// The whole name must match: the city's name, 14 digits of time, then 32 hexadecimal digits in
	// upper case. The time is captured as the first group for the two comparisons below.
	ASSERT_TRUE(std::regex_match(Files[0], Parts, std::regex(std::string(Flight.Name) + "_([0-9]{14})_[0-9A-F]{32}\\.png")))
		<< Files[0];
	EXPECT_GE(Parts[1].str(), Before) << "stamped in UTC";
	EXPECT_LE(Parts[1].str(), After);
	EXPECT_EQ(Entry(City), (Folder() / Files[0]).string());
	EXPECT_TRUE(Tervalon::Harbour::CompletePostcard(Folder() / Files[0]));
	EXPECT_EQ(LoggedCount("city_photo_saved"), 1);
	EXPECT_TRUE(Drawn(std::string(Flight.Title) + "    1 / 3"));
	EXPECT_TRUE(Drawn("[O / Y] " + Label("CITY_OPEN_POSTCARD")));

	// One postcard a city: the key now takes plain screenshots.
	Tap(EKeys::P);
	Game.Step();
	// The first plain screenshot took number 0 and the postcard used none, so this one is number
	// 1.
	EXPECT_TRUE(Exists(PlainShot(1)));
	EXPECT_EQ(PostcardFiles().size(), 1u);
	EXPECT_EQ(LoggedCount("city_photo_saved"), 1);
}

// The numbers index CityFlights and the pawn's list of postcards, so they have to follow the order
// of those cities.
INSTANTIATE_TEST_SUITE_P(City, PhotoInEachCity,
	testing::Values(PhotoCase{"London", 0}, PhotoCase{"NewYork", 1}, PhotoCase{"Tallinn", 2}), CaseName());

TEST_F(Postcard, AnOutstandingRequestOrPendingPostcardTakesNothingMore)
{
	Boot();
	EnterByMenu(0);
	// Another screenshot still on its way: not even a plain one is asked for.
	FScreenshotRequest::RequestScreenshot(FString((Game.Folder() / "HarbourQA" / "enter.png").string()), true, false);
	Pawn->TakeCityPhoto();
	// The engine keeps a single requested filename, so a second request would have replaced this
	// one and the first file would never be written.
	EXPECT_EQ(FScreenshotRequest::GetFilename(), FString((Game.Folder() / "HarbourQA" / "enter.png").string()));
	Game.Step();
	EXPECT_FALSE(Exists(PlainShot(0)));

	FlyToPhotoPoint(0);
	Pawn->TakeCityPhoto();
	const FString Pending = FScreenshotRequest::GetFilename();
	// Clears the engine's request while the pawn still waits for its file. From here only the
	// pending postcard can hold back the next call, which separates this rule from the one tested
	// above.
	FScreenshotRequest::Reset();
	Pawn->TakeCityPhoto();
	EXPECT_FALSE(FScreenshotRequest::IsScreenshotRequested()) << "a postcard is still pending";
	// Writes the file in the engine's place, at the very path the pawn asked for; the next step
	// finds it complete and takes it as the city's postcard.
	WriteBytes(std::filesystem::path(ToUtf8(Pending)), PngBytes());
	Game.Step();
	EXPECT_EQ(Entry(0), ToUtf8(Pending));
}

struct BrokenFileCase
{
	const char* Name;
	friend void PrintTo(const BrokenFileCase& Case, std::ostream* Out) { *Out << Case.Name; }
	bool bWritten;
};

class UnfinishedPostcard : public Postcard, public testing::WithParamInterface<BrokenFileCase>
{
};

// Both cases end alike for the player: an error, no entry and no count. They differ only in what
// lies on disk, either no file or one without its end chunk.
TEST_P(UnfinishedPostcard, ShowsThePhotoErrorCountsNothingAndLeavesTheFile)
{
	Boot();
	EnterByMenu(0);
	FlyToPhotoPoint(0);
	// The engine gives up on the request: the file is missing or cut short when the flag clears.
	Pawn->TakeCityPhoto();
	// The path has to be read before the reset, while the request still names the file.
	const std::filesystem::path File(ToUtf8(FScreenshotRequest::GetFilename()));
	FScreenshotRequest::Reset();
	if (GetParam().bWritten)
	{
		WriteBytes(File, TruncatedPngBytes());
	}
	Game.Step(2);
	EXPECT_TRUE(ShowsError());
	EXPECT_EQ(Entry(0), "");
	EXPECT_TRUE(Drawn("London / Thames    0 / 3"));
	EXPECT_EQ(LoggedCount("city_photo_saved"), 0);
	EXPECT_EQ(Exists(File), GetParam().bWritten) << "a broken file is left for a later start";

	// The next photo at the viewpoint is a new postcard and clears the error.
	Tap(EKeys::P);
	Game.Step();
	EXPECT_FALSE(ShowsError());
	EXPECT_NE(Entry(0), "");
	// The retry must get a name of its own; reusing the old one would overwrite the broken file.
	EXPECT_NE(Entry(0), File.string());
}

INSTANTIATE_TEST_SUITE_P(Postcard, UnfinishedPostcard,
	testing::Values(BrokenFileCase{"Missing", false}, BrokenFileCase{"Truncated", true}), CaseName());

TEST_F(Postcard, AFolderThatCannotBeMadeRequestsNoScreenshotAndANewVisitClearsTheError)
{
	// Puts a plain file where the postcard folder belongs, so creating the folder fails however
	// often it is tried.
	WriteBytes(Folder(), {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'l', 'd', 'e', 'r'});
	Boot();
	EnterByMenu(0);
	FlyToPhotoPoint(0);
	Tap(EKeys::P);
	Game.Step();
	EXPECT_TRUE(ShowsError());
	EXPECT_FALSE(Exists(Game.Folder() / "Saved" / "Screenshots")) << "no plain screenshot in its place";
	EXPECT_EQ(Entry(0), "");
	// Escape leaves for the menu and Enter goes back into the city; the error must not survive
	// into that new visit.
	Tap(EKeys::Escape);
	Tap(EKeys::Enter);
	Game.Step();
	EXPECT_FALSE(ShowsError());
}

TEST_F(Postcard, FinishedAfterLeavingTheCityStillCountsForIt)
{
	Boot();
	EnterByMenu(0);
	FlyToPhotoPoint(0);
	// Asked for in the very frame the player leaves; the engine writes it after that frame.
	Pawn->TakeCityPhoto();
	Tap(EKeys::Escape);
	Game.Step();
	EXPECT_NE(Entry(0), "");
	std::vector<std::string> Words;
	std::ifstream Stream(Game.CheckLog());
	for (std::string Line; std::getline(Stream, Line);)
	{
		Words.push_back(Line);
	}
	// Guards the iterator arithmetic below, which would step before the beginning of a shorter
	// list.
	ASSERT_GE(Words.size(), 2u);
	// The order matters: the return is logged first and the saved photo after it, which shows that
	// the postcard was completed when the visit was already over.
	EXPECT_EQ(std::vector<std::string>(Words.end() - 2, Words.end()),
		(std::vector<std::string>{"returned_from_london", "city_photo_saved"}));
	EXPECT_TRUE(Drawn("Postcards 1/3"));
}

// Each file is a name and whether it is written whole or without its end chunk. Expected is
// indexed by city, London, New York, Tallinn, with an empty name for a city that must have none;
// Count is the number of cities with a postcard.
struct StoredCase
{
	const char* Name;
	friend void PrintTo(const StoredCase& Case, std::ostream* Out) { *Out << Case.Name; }
	std::vector<std::pair<std::string, bool>> Files;
	std::array<std::string, 3> Expected;
	int Count;
};

// In the first case the March file wins although its id ends in 0 and the January one's in 1, so
// time ranks before id. In the second the March file is cut short and January stands. With equal
// times the id decides, B over A. In the last, the lower-case london file counts for no city
// despite its 2026 date, and of Tallinn's two the 2025 one is taken, which leaves two cities.
const StoredCase StoredCases[] = {
	{"LaterTimeWins",
		{{"London_20250101120000_00000000000000000000000000000001.png", true},
			{"London_20250301120000_00000000000000000000000000000000.png", true}},
		{"London_20250301120000_00000000000000000000000000000000.png", "", ""}, 1},
	{"TruncatedLaterLosesToEarlier",
		{{"London_20250101120000_00000000000000000000000000000001.png", true},
			{"London_20250301120000_00000000000000000000000000000000.png", false}},
		{"London_20250101120000_00000000000000000000000000000001.png", "", ""}, 1},
	{"SameSecondHigherIdWins",
		{{"Tallinn_20250101120000_0000000000000000000000000000000A.png", true},
			{"Tallinn_20250101120000_0000000000000000000000000000000B.png", true}},
		{"", "", "Tallinn_20250101120000_0000000000000000000000000000000B.png"}, 1},
	// Prefixes keep the cities apart, in their exact case; two cities count two.
	{"CitiesByTheirExactPrefix",
		{{"london_20260101120000_00000000000000000000000000000000.png", true},
			{"NewYork_20250101120000_00000000000000000000000000000000.png", true},
			{"Tallinn_20240101120000_00000000000000000000000000000000.png", true},
			{"Tallinn_20250101120000_00000000000000000000000000000000.png", true}},
		{"", "NewYork_20250101120000_00000000000000000000000000000000.png",
			"Tallinn_20250101120000_00000000000000000000000000000000.png"},
		2},
};

class StoredPostcards : public Postcard, public testing::WithParamInterface<StoredCase>
{
};

TEST_P(StoredPostcards, StartUpTakesTheNewestCompleteOneOfEachCity)
{
	const StoredCase& Case = GetParam();
	for (const auto& [Name, bComplete] : Case.Files)
	{
		// The files have to be in place before Boot, because the pawn looks for them at start-up.
		WriteBytes(Folder() / Name, bComplete ? PngBytes() : TruncatedPngBytes());
	}
	Boot();
	Game.Step();
	for (int City = 0; City < 3; ++City)
	{
		// An empty expectation is compared as empty text; joined to the folder it would become a
		// path and never match a city without a postcard.
		EXPECT_EQ(Entry(City), Case.Expected[City].empty() ? "" : (Folder() / Case.Expected[City]).string()) << City;
	}
	EXPECT_TRUE(Drawn("Postcards " + std::to_string(Case.Count) + "/3"));
	EXPECT_EQ(PostcardFiles().size(), Case.Files.size()) << "files that fail stay untouched";
}

INSTANTIATE_TEST_SUITE_P(Postcard, StoredPostcards, testing::ValuesIn(StoredCases), CaseName());

struct ViewerCase
{
	const char* Name;
	friend void PrintTo(const ViewerCase& Case, std::ostream* Out) { *Out << Case.Name; }
	bool bPausedFirst;
};

class PostcardViewer : public Postcard, public testing::WithParamInterface<ViewerCase>
{
};

// The case decides whether Enter pauses the visit before the viewer opens. Closing must then
// restore that state, paused or flying, and not simply resume.
TEST_P(PostcardViewer, HoldsTheVisitStillAndClosingGoesBackToHowItWas)
{
	WriteBytes(Folder() / "London_20250101120000_00000000000000000000000000000000.png", PngBytes());
	Boot();
	EnterByMenu(0);
	if (GetParam().bPausedFirst)
	{
		Tap(EKeys::Enter);
	}
	Tap(EKeys::O);
	EXPECT_TRUE(Drawn("London / Thames    [O / Esc]"));
	EXPECT_EQ(LoggedCount("city_photo_opened"), 1);
	const FVector Still = Pawn->GetActorLocation();
	// W stays down until after the viewer has closed. That way the same held key proves both that
	// the viewer blocks flight and, afterwards, whether the visit is flying again.
	Game.Press(EKeys::W);
	Tap(EKeys::Enter);
	Tap(EKeys::P);
	Game.Step(30);
	// A tolerance of zero asks for exactly the same position, so even the slightest drift over the
	// 30 frames fails.
	EXPECT_TRUE(Pawn->GetActorLocation().Equals(Still, 0.0)) << "no key but closing acts in the viewer";
	EXPECT_FALSE(Exists(PlainShot(0)));

	// Escape closes the viewer and stays in the city.
	Tap(EKeys::Escape);
	Game.Step(30);
	Game.Release(EKeys::W);
	EXPECT_FALSE(Drawn("[O / Esc]"));
	EXPECT_FALSE(Logged("returned_from_london"));
	// Compares two truths: with the pause the position must still be the same, without it the held
	// W must have moved the helicopter.
	EXPECT_EQ(Pawn->GetActorLocation().Equals(Still, 0.0), GetParam().bPausedFirst)
		<< "a visit paused before the viewer stays paused";
}

INSTANTIATE_TEST_SUITE_P(Postcard, PostcardViewer,
	testing::Values(ViewerCase{"WhileFlying", false}, ViewerCase{"WhilePaused", true}), CaseName());

TEST_F(Postcard, ADeletedPostcardIsForgottenWhenItCannotBeOpenedAndCanBeTakenAgain)
{
	const std::filesystem::path File = Folder() / "London_20250101120000_00000000000000000000000000000000.png";
	WriteBytes(File, PngBytes());
	Boot();
	// Deleted only after start-up has found it, so the pawn still holds a path to a file that is
	// gone. Removed earlier, it would never have been listed.
	std::filesystem::remove(File);
	EnterByMenu(0);
	Tap(EKeys::O);
	EXPECT_TRUE(ShowsError());
	EXPECT_FALSE(Drawn("[O / Esc]"));
	EXPECT_TRUE(Drawn("London / Thames    0 / 3"));
	EXPECT_FALSE(Logged("city_photo_opened"));

	// The failed opening has cleared the entry, so the photo key at the viewpoint makes a postcard
	// again instead of a plain screenshot.
	FlyToPhotoPoint(0);
	Tap(EKeys::P);
	Game.Step();
	EXPECT_FALSE(ShowsError());
	EXPECT_EQ(PostcardFiles().size(), 1u);
	Tap(EKeys::O);
	EXPECT_TRUE(Drawn("London / Thames    [O / Esc]"));
}

// Walks the pad buttons through one visit in an order that matters: the stored postcard turns the
// photo button to a plain screenshot and lets the top button open the viewer, and the right button
// then has first the viewer and then the city to close.
TEST_F(Postcard, TheGamepadButtonsActAsTheKeysOfAVisit)
{
	WriteBytes(Folder() / "London_20250101120000_00000000000000000000000000000000.png", PngBytes());
	Boot();
	EnterByMenu(0);
	Tap(EKeys::Gamepad_Special_Right);
	Tap(EKeys::Gamepad_DPad_Up);
	EXPECT_TRUE(Drawn("[Enter] " + Label("MENU_RESUME")));
	EXPECT_EQ(Inspector::Preferences(*Pawn).Camera, 1);
	Tap(EKeys::Gamepad_FaceButton_Left);
	EXPECT_TRUE(Exists(PlainShot(0))) << "the city already has its postcard";
	Tap(EKeys::Gamepad_FaceButton_Top);
	EXPECT_TRUE(Drawn("London / Thames    [O / Esc]"));
	Tap(EKeys::Gamepad_FaceButton_Right);
	EXPECT_FALSE(Drawn("[O / Esc]"));
	EXPECT_FALSE(Logged("returned_from_london")) << "the first back button only closes the viewer";
	Tap(EKeys::Gamepad_FaceButton_Right);
	EXPECT_TRUE(Logged("returned_from_london"));
}
