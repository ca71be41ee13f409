// The order exchange on the real level, in process: the other players' shares counted on every
// entry into relief mode and on every O press, and the profile's own share written on O.
#include "FlightSession.h"

#include "HarbourReliefSave.h"

#include "Misc/DateTime.h"

#include <chrono>
#include <fstream>
#include <thread>

using namespace HarbourFlightTests;
using Tervalon::Harbour::Relief;

namespace
{
constexpr uint64_t OwnUnit = 77;

int64_t PeriodNow()
{
	return FDateTime::UtcNow().ToUnixTimestamp() / Relief::OrderPeriodSeconds;
}

std::string ShareText(int64_t Period, uint64_t Unit, int64_t Count)
{
	return "[1," + std::to_string(Period) + "," + std::to_string(Unit) + "," + std::to_string(Count) + "]\n";
}

class OrderExchange : public FlightSession
{
protected:
	// Every expectation names the period the test runs in, and the game reads the same clock: a
	// test begun in the last seconds of a 72-hour period waits for the next one rather than
	// straddle the two. Each test takes well under a second.
	void SetUp() override
	{
		constexpr int64_t Margin = 5;
		const int64_t Left =
			Relief::OrderPeriodSeconds - FDateTime::UtcNow().ToUnixTimestamp() % Relief::OrderPeriodSeconds;
		if (Left <= Margin)
		{
			std::this_thread::sleep_for(std::chrono::seconds(Left));
		}
	}

	std::filesystem::path Orders() const { return Game.Folder() / "HarbourOrders"; }
	std::filesystem::path Inbox() const { return Orders() / "Inbox"; }
	std::filesystem::path Outbox() const { return Orders() / "Outbox"; }
	std::filesystem::path OwnShare() const
	{
		return Outbox() / (std::to_string(PeriodNow()) + "_" + std::to_string(OwnUnit) + ".json");
	}

	// A shift under way with its handovers of OrderPeriod counted, stored before the game starts.
	void BootWithShift(int64_t OrderPeriod, int64_t OrderCount)
	{
		Relief Profile;
		Profile.Active = true;
		Profile.UnitId = OwnUnit;
		Profile.Craft.Stage = 1;
		Profile.Craft.Z = -200.0;
		Profile.OrderPeriod = OrderPeriod;
		Profile.OrderCount = OrderCount;
		const std::filesystem::path Save = Game.Folder() / "HarbourRelief.sav";
		ASSERT_TRUE(Tervalon::Harbour::SaveRelief(Save, Save.string() + ".setup.tmp", Profile));
		Boot();
		Game.Step();
	}

	void Enter()
	{
		Pawn->EnterRelief(false);
		ASSERT_TRUE(FHarbourPawnInspector::ProfileLock(*Pawn).Held());
	}

	void Drop(const std::string& Name, const std::string& Bytes) const
	{
		std::filesystem::create_directories(Inbox());
		std::ofstream(Inbox() / Name, std::ios::binary) << Bytes;
	}

	// The order line of the shift overlay: the own and the other players' count for this period.
	std::string OrderLine() const
	{
		const TArray<FString> Lines = Pawn->ReliefMenu();
		for (const FString& Line : Lines)
		{
			if (ToUtf8(Line).rfind("[O] ", 0) == 0)
			{
				return ToUtf8(Line);
			}
		}
		return std::string();
	}

	static std::string Counted(int64_t Count)
	{
		const int Goal = static_cast<int>(PeriodNow() % 3) * 12 + 24;
		return "[O] " + Label("RELIEF_ORDER") + "  " + std::to_string(Count) + " / " + std::to_string(Goal);
	}

	std::string Notice() const { return ToUtf8(FHarbourPawnInspector::NoticeText(*Pawn)); }
};
}

TEST_F(OrderExchange, EntryCountsThePeersOfThisPeriodButCreatesAndWritesNothing)
{
	BootWithShift(PeriodNow(), 2);
	Enter();
	EXPECT_EQ(OrderLine(), Counted(2));
	EXPECT_FALSE(std::filesystem::exists(Orders()));
	Tap(EKeys::Escape);

	Drop("a.json", ShareText(PeriodNow(), 5, 3));
	Drop("b.json", ShareText(PeriodNow(), 5, 4));
	Drop("c.json", ShareText(PeriodNow(), 9, 1));
	Drop("own.json", ShareText(PeriodNow(), OwnUnit, 40));
	Drop("old.json", ShareText(PeriodNow() - 1, 11, 50));
	Enter();
	// Own 2, unit 5's largest 4, unit 9's 1; the own share and the earlier period's are left out.
	EXPECT_EQ(OrderLine(), Counted(7));
	EXPECT_FALSE(std::filesystem::exists(Outbox()));
}

TEST_F(OrderExchange, APeerShareDroppedWhileOpenCountsAtTheNextPressNotBefore)
{
	BootWithShift(PeriodNow(), 0);
	Enter();
	Drop("late.json", ShareText(PeriodNow(), 5, 6));
	Game.Step(3);
	EXPECT_EQ(OrderLine(), Counted(0));
	Tap(EKeys::O);
	EXPECT_EQ(OrderLine(), Counted(6));
}

namespace
{
struct ShareCase
{
	const char* Name;
	int64_t PeriodsAgo;
	int64_t StoredCount;
	int64_t SharedCount;
};

// A count of an earlier period rolls over on entry and is never shared as this period's.
const ShareCase ShareCases[] = {
	{"ThisPeriod", 0, 3, 3},
	{"EarlierPeriod", 2, 5, 0},
};

class OrderShare : public OrderExchange, public testing::WithParamInterface<ShareCase>
{
};
}

TEST_P(OrderShare, OWritesTheOwnShareUnderThisPeriodAndShowsWhereItWent)
{
	const ShareCase& Case = GetParam();
	BootWithShift(PeriodNow() - Case.PeriodsAgo, Case.StoredCount);
	Enter();
	Tap(EKeys::O);
	EXPECT_EQ(ReadBytes(OwnShare()), ShareText(PeriodNow(), OwnUnit, Case.SharedCount));
	EXPECT_EQ(Notice(), OwnShare().string());
	EXPECT_TRUE(std::filesystem::is_directory(Inbox()));

	// Again in the same period: the same file, replaced, with nothing left beside it.
	Tap(EKeys::O);
	EXPECT_EQ(ReadBytes(OwnShare()), ShareText(PeriodNow(), OwnUnit, Case.SharedCount));
	int Files = 0;
	for ([[maybe_unused]] const auto& Entry : std::filesystem::directory_iterator(Outbox()))
	{
		++Files;
	}
	EXPECT_EQ(Files, 1);
}

INSTANTIATE_TEST_SUITE_P(Counts, OrderShare, testing::ValuesIn(ShareCases), CaseName());

TEST_F(OrderExchange, AShareThatCannotBeWrittenSaysSoAndLeavesTheProfileAlone)
{
	BootWithShift(PeriodNow(), 1);
	Enter();
	const std::string Stored = ReadBytes(Game.Folder() / "HarbourRelief.sav");
	std::filesystem::create_directories(Orders());
	std::ofstream(Outbox()) << "a file where the outbox goes";
	Tap(EKeys::O);
	EXPECT_EQ(Notice(), Label("RELIEF_SAVE_ERROR"));
	EXPECT_EQ(ReadBytes(Game.Folder() / "HarbourRelief.sav"), Stored);
	EXPECT_TRUE(FHarbourPawnInspector::ProfileLock(*Pawn).Held());
}

TEST_F(OrderExchange, AnInboxThatCannotBeMadeStillLetsTheShareBeWritten)
{
	BootWithShift(PeriodNow(), 1);
	Enter();
	std::filesystem::create_directories(Orders());
	std::ofstream(Inbox()) << "a file where the inbox goes";
	Tap(EKeys::O);
	EXPECT_EQ(ReadBytes(OwnShare()), ShareText(PeriodNow(), OwnUnit, 1));
	EXPECT_EQ(Notice(), OwnShare().string());
	EXPECT_EQ(OrderLine(), Counted(1));
}
