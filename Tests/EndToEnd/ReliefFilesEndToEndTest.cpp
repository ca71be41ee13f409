// The files a relief visit of the real game leaves for others: the test snapshots of a requested
// run, with the entry screenshot, and the own order share written on O.
#include "GameRun.h"

#include "HarbourRelief.h"
#include "HarbourReliefSave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <regex>

using namespace HarbourEndToEnd;

namespace
{
const std::string RunId = "00112233445566778899AABBCCDDEEFF";

std::vector<std::string> FileNames(const std::filesystem::path& Folder)
{
	std::vector<std::string> Names;
	std::error_code Error;
	for (const auto& Entry : std::filesystem::directory_iterator(Folder, Error))
	{
		Names.push_back(Entry.path().filename().string());
	}
	std::sort(Names.begin(), Names.end());
	return Names;
}

int64_t PeriodNow()
{
	const auto Seconds = std::chrono::duration_cast<std::chrono::seconds>(
		std::chrono::system_clock::now().time_since_epoch()).count();
	return Seconds / Tervalon::Harbour::Relief::OrderPeriodSeconds;
}
}

TEST(ReliefFiles, AVisitWithARequestLeavesItsSnapshotsAndOWritesTheOwnShare)
{
	GameRun Game;
	std::ofstream(Game.Folder() / "HarbourQA.request", std::ios::binary) << RunId;
	// The relief item is the fourth of the main menu; O shares, Escape leaves.
	Game.SetInput({"0 press Down", "1 press Down", "2 press Down", "3 press Enter", "6 press O", "9 press Escape"});
	// The game reads the clock itself: its share names the period at the O press, which lies
	// between these two readings even when the run crosses into a new period.
	const int64_t PeriodBefore = PeriodNow();
	ASSERT_EQ(Game.Run({"-Culture=en", "-HarbourCheck=" + Game.CheckLog().string()}, 14), 0) << Game.Output();
	const int64_t PeriodAfter = PeriodNow();

	const std::vector<std::string> Snapshots = FileNames(Game.Folder() / "HarbourQA" / RunId);
	ASSERT_EQ(Snapshots.size(), 3u) << Game.Output();
	// One process id names all three: "<pid>-enter.png", "<pid>-enter.sav", "<pid>-exit.sav".
	std::smatch Enter;
	ASSERT_TRUE(std::regex_match(Snapshots[0], Enter, std::regex("([0-9]+)-enter\\.png"))) << Snapshots[0];
	const std::string Pid = Enter[1].str();
	EXPECT_EQ(Snapshots[1], Pid + "-enter.sav");
	EXPECT_EQ(Snapshots[2], Pid + "-exit.sav");
	EXPECT_EQ(ReadText(Game.Folder() / "HarbourQA" / RunId / Snapshots[0]).substr(0, 8), "\x89PNG\r\n\x1a\n");

	Tervalon::Harbour::Relief Entered;
	Tervalon::Harbour::Relief Left;
	ASSERT_EQ(Tervalon::Harbour::LoadRelief(Game.Folder() / "HarbourQA" / RunId / (Pid + "-enter.sav"), Entered), 1);
	ASSERT_EQ(Tervalon::Harbour::LoadRelief(Game.Folder() / "HarbourQA" / RunId / (Pid + "-exit.sav"), Left), 1);
	EXPECT_FALSE(Entered.Active);
	EXPECT_TRUE(Left.Active);
	EXPECT_EQ(ReadText(Game.Folder() / "HarbourRelief.sav"),
		ReadText(Game.Folder() / "HarbourQA" / RunId / (Pid + "-exit.sav")));

	const std::vector<std::string> Shares = FileNames(Game.Folder() / "HarbourOrders" / "Outbox");
	ASSERT_EQ(Shares.size(), 1u);
	const int64_t Period = Shares[0].rfind(std::to_string(PeriodAfter) + "_", 0) == 0 ? PeriodAfter : PeriodBefore;
	EXPECT_EQ(Shares[0], std::to_string(Period) + "_" + std::to_string(Left.UnitId) + ".json");
	const std::filesystem::path ShareFile = Game.Folder() / "HarbourOrders" / "Outbox" / Shares[0];
	EXPECT_EQ(ReadText(ShareFile), "[1," + std::to_string(Period) + "," + std::to_string(Left.UnitId) + ",0]\n");
	EXPECT_TRUE(Game.HudShows(ShareFile.string()));
	EXPECT_TRUE(std::filesystem::is_directory(Game.Folder() / "HarbourOrders" / "Inbox"));
}

TEST(ReliefFiles, WithoutARequestAVisitLeavesNoSnapshotsAndNoShare)
{
	GameRun Game;
	Game.SetInput({"0 press Down", "1 press Down", "2 press Down", "3 press Enter", "7 press Escape"});
	ASSERT_EQ(Game.Run({"-Culture=en", "-HarbourCheck=" + Game.CheckLog().string()}, 10), 0) << Game.Output();
	EXPECT_TRUE(std::filesystem::is_regular_file(Game.Folder() / "HarbourRelief.sav"));
	EXPECT_FALSE(std::filesystem::exists(Game.Folder() / "HarbourQA"));
	EXPECT_FALSE(std::filesystem::exists(Game.Folder() / "HarbourOrders"));
}
