// A city visit played by the real game: into London from the menu, out to the photo point,
// the postcard taken and counted, back to the harbour menu as it was left, and the postcard
// found again by the next start. And a postcards folder that cannot be made.
#include "GameRun.h"

#include "HarbourCities.h"
#include "HarbourLabels.h"
#include "HarbourPostcard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>

using namespace HarbourEndToEnd;

namespace
{
// GameRun's fixed frame time, and the speed a full stick gives with the hover assist on.
constexpr double FrameSeconds = 0.016666;
constexpr double FullSpeed = 1800.0;

// Frames of the script below: up twice to the city item, Enter on London, straight ahead
// to the photo point, the photo key, then back out.
constexpr int EnterFrame = 2;
const int PhotoLeg = static_cast<int>(std::lround(Tervalon::Harbour::CityFlights[0].PhotoX / (FullSpeed * FrameSeconds)));
const int PhotoFrame = EnterFrame + 2 + PhotoLeg;
const int LeaveFrame = PhotoFrame + 3;

std::vector<std::string> LondonVisit()
{
	return {"0 press Up", "1 press Up", std::to_string(EnterFrame) + " press Enter",
		std::to_string(EnterFrame + 1) + " down W", std::to_string(EnterFrame + 1 + PhotoLeg) + " up W",
		std::to_string(PhotoFrame) + " press P", std::to_string(LeaveFrame) + " press Escape"};
}

std::vector<std::string> Args(const GameRun& Game)
{
	return {"-Culture=en", "-HarbourCheck=" + Game.CheckLog().string()};
}

// The texts on screen at a frame: those of the last frame the HUD log holds up to it.
std::vector<std::string> HudAt(const GameRun& Game, int Frame)
{
	const std::vector<HudLine> Lines = Game.Hud();
	int Shown = -1;
	for (const HudLine& Line : Lines)
	{
		Shown = Line.Frame <= Frame ? std::max(Shown, Line.Frame) : Shown;
	}
	std::vector<std::string> Texts;
	for (const HudLine& Line : Lines)
	{
		if (Line.Frame == Shown)
		{
			Texts.push_back(Line.Text);
		}
	}
	return Texts;
}

// Whether Words appear in the check log in this order (other lines may come between).
bool LoggedInOrder(const GameRun& Game, const std::vector<std::string>& Words)
{
	const std::vector<std::string> Lines = Game.CheckLines();
	auto Next = Lines.begin();
	for (const std::string& Word : Words)
	{
		Next = std::find(Next, Lines.end(), Word);
		if (Next == Lines.end())
		{
			return false;
		}
		++Next;
	}
	return true;
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& Folder)
{
	std::vector<std::filesystem::path> Files;
	std::error_code Error;
	for (const auto& Entry : std::filesystem::recursive_directory_iterator(Folder, Error))
	{
		if (Entry.is_regular_file(Error))
		{
			Files.push_back(Entry.path());
		}
	}
	return Files;
}

// Width and height from a PNG's header chunk.
std::pair<int, int> PngSize(const std::filesystem::path& File)
{
	const std::string Bytes = ReadText(File);
	if (Bytes.size() < 24)
	{
		return {0, 0};
	}
	auto Word = [&](size_t At) {
		return (static_cast<unsigned char>(Bytes[At]) << 24) | (static_cast<unsigned char>(Bytes[At + 1]) << 16)
			| (static_cast<unsigned char>(Bytes[At + 2]) << 8) | static_cast<unsigned char>(Bytes[At + 3]);
	};
	return {Word(16), Word(20)};
}

bool Contains(const std::vector<std::string>& Texts, const std::string& Part)
{
	return std::any_of(Texts.begin(), Texts.end(), [&](const std::string& Text) { return Text.find(Part) != std::string::npos; });
}
}

TEST(CityEndToEnd, LondonPostcardIsTakenCountedAndFoundAgainWithTheHarbourMenuAsItWas)
{
	GameRun Game;
	Game.SetInput(LondonVisit());
	ASSERT_EQ(Game.Run(Args(Game), LeaveFrame + 4), 0) << Game.Output();

	EXPECT_TRUE(LoggedInOrder(Game, {"ready", "london_thames", "city_photo_saved", "returned_from_london"}));
	const std::vector<std::filesystem::path> Postcards = FilesIn(Game.Folder() / "CityPostcards");
	ASSERT_EQ(Postcards.size(), 1u);
	EXPECT_TRUE(std::regex_match(Postcards[0].filename().string(), std::regex("London_[0-9]{14}_[0-9A-F]{32}\\.png")))
		<< Postcards[0];
	EXPECT_TRUE(Tervalon::Harbour::CompletePostcard(Postcards[0]));
	EXPECT_EQ(PngSize(Postcards[0]), std::make_pair(1280, 720)) << "the whole game viewport";
	EXPECT_TRUE(FilesIn(Game.SavedDir() / "Screenshots").empty()) << "no plain screenshot on the way";

	// In the city: the photo hint at the viewpoint, then the count and the way to the viewer.
	EXPECT_TRUE(Contains(HudAt(Game, PhotoFrame - 1), std::string("[P / X] ") + Tervalon::Harbour::HarbourLabel("MENU_TAKE_PHOTO", 0)));
	EXPECT_TRUE(Contains(HudAt(Game, LeaveFrame - 1), "London / Thames    1 / 3"));

	// Back on the harbour menu exactly as it was before the visit, but for the new count.
	std::vector<std::string> Before = HudAt(Game, EnterFrame - 1);
	ASSERT_TRUE(Contains(Before, ">  <  London / Thames  >"));
	for (std::string& Text : Before)
	{
		const size_t Count = Text.find("Postcards 0/3");
		if (Count != std::string::npos)
		{
			Text.replace(Count, 13, "Postcards 1/3");
		}
	}
	EXPECT_EQ(Game.FinalHudTexts(), Before);
	EXPECT_FALSE(std::filesystem::exists(Game.SettingsFile())) << "the visit's chase view is never stored";

	// The next start finds the postcard.
	Game.SetInput({});
	ASSERT_EQ(Game.Run(Args(Game), 3), 0) << Game.Output();
	EXPECT_TRUE(Contains(Game.FinalHudTexts(), "Postcards 1/3"));
}

TEST(CityEndToEnd, APostcardsFolderThatCannotBeMadeShowsThePhotoErrorAndTheVisitGoesOn)
{
	GameRun Game;
	std::ofstream(Game.Folder() / "CityPostcards") << "a file where the folder should be";
	Game.SetInput(LondonVisit());
	ASSERT_EQ(Game.Run(Args(Game), LeaveFrame + 4), 0) << Game.Output();

	EXPECT_TRUE(Contains(HudAt(Game, LeaveFrame - 1), Tervalon::Harbour::HarbourLabel("CITY_PHOTO_ERROR", 0)));
	EXPECT_TRUE(Contains(HudAt(Game, LeaveFrame - 1), "London / Thames    0 / 3"));
	EXPECT_TRUE(LoggedInOrder(Game, {"london_thames", "returned_from_london"}));
	EXPECT_FALSE(LoggedInOrder(Game, {"city_photo_saved"}));
	EXPECT_TRUE(FilesIn(Game.SavedDir() / "Screenshots").empty()) << "no screenshot in place of the postcard";
	EXPECT_TRUE(Contains(Game.FinalHudTexts(), "Postcards 0/3"));
}
