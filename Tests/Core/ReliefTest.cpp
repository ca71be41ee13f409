/*
 * Plays a relief through its calls and checks the fields after them. BeginRescue opens a rescue,
 * Handover takes the passenger from the Moorings to the Waterfront and then serves the route, Fly
 * moves craft and clock, and at a stage's end Extend or Settle decides what follows. Helpers reach
 * a given moment by those same calls or by setting fields directly, which skips long flights.
 * Refused calls are compared field by field with a copy taken before, and Valid is tried on both
 * sides of its limits.
 */
#include "HarbourRelief.h"
#include "ReliefFields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using Tervalon::Harbour::Relief;
using Tervalon::Harbour::Valid;

namespace
{
struct Spot
{
	double X;
	double Y;
};

// Stop positions as a level might place them, relative to the start point.
constexpr Spot WaterfrontSpot{1200.0, -300.0};
constexpr Spot LighthouseSpot{8000.0, 9000.0};
constexpr Spot MooringsSpot{14000.0, 2000.0};
// The order matches the stop numbers 0 to 2, so Relief::Waterfront, Relief::Lighthouse and
// Relief::Moorings index this table.
constexpr Spot Spots[] = {WaterfrontSpot, LighthouseSpot, MooringsSpot};

// A moment inside order period 20000.
constexpr int64_t Now = 20000LL * 259200 + 5000;
constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Puts the craft down on the pad at a stop, as after a careful landing.
void LandAt(Relief& r, Spot spot)
{
	r.Craft.X = spot.X;
	r.Craft.Y = spot.Y;
	// -450 is the harbour floor, the lowest Z that Valid accepts. The zero speeds also meet the
	// landing limits of a rescue handover.
	r.Craft.Z = -450.0;
	r.Craft.VX = r.Craft.VY = r.Craft.VZ = 0.0;
}

// In the shift no landing is needed: pass the stop high and fast.
void PassOver(Relief& r, Spot spot)
{
	// 1000 along both axes is about 1414 from the stop: within the shift's reach of 1500, but
	// beyond the 650 of a rescue phase.
	r.Craft.X = spot.X + 1000.0;
	r.Craft.Y = spot.Y + 1000.0;
	r.Craft.Z = 900.0;
	r.Craft.VX = 1800.0;
	r.Craft.VY = 0.0;
}

// Passes the stop's own position, so the distance depends only on where the test put the craft.
// The stop has to be 0 to 2, as it indexes Spots directly.
bool HandOver(Relief& r, int stop, bool navigator = false, int64_t when = Now)
{
	return r.Handover(stop, Spots[stop].X, Spots[stop].Y, navigator, when);
}

// An active shift just after the opening rescue was delivered.
Relief ShiftUnderway()
{
	// Leaves 200 credits pending, the route index at 1 and one handover counted in period 20000.
	// The clock is still at 0, since nothing here calls Fly.
	Relief r;
	// EXPECT and not ASSERT, because the ASSERT macros return without a value and do not compile
	// in a function that returns one.
	EXPECT_TRUE(r.BeginRescue(false));
	LandAt(r, MooringsSpot);
	EXPECT_TRUE(HandOver(r, Relief::Moorings));
	LandAt(r, WaterfrontSpot);
	EXPECT_TRUE(HandOver(r, Relief::Waterfront));
	return r;
}

// A rescue phase with the passenger waiting and the craft landed at the Moorings.
Relief WaitingAtMoorings()
{
	Relief r;
	EXPECT_TRUE(r.BeginRescue(false));
	LandAt(r, MooringsSpot);
	return r;
}

Tervalon::Harbour::Flight CraftAt(double x, double y, double z)
{
	Tervalon::Harbour::Flight craft;
	craft.Stage = 1;
	craft.X = x;
	craft.Y = y;
	craft.Z = z;
	return craft;
}

Relief AtDecisionOfStage(int32_t stage)
{
	Relief r = ShiftUnderway();
	r.ShiftStage = stage;
	// Stage ends are in seconds and the clock runs at 120 ticks a second: 900 * 120 = 108000 for
	// stage 0 and 1020 * 120 = 122400 for stage 1. The stage must be 0 to 3 here, since it is used
	// as an index.
	r.ShiftTicks = Relief::StageEnds[static_cast<std::size_t>(stage)] * 120;
	return r;
}
} // namespace

TEST(ReliefTest, NewProfileIsIdleOnTheDefaultRoute)
{
	const Relief r;
	EXPECT_EQ(r.Route, (std::vector<int>{0, 1, 2}));
	EXPECT_FALSE(r.Active);
	EXPECT_EQ(r.Phase, Relief::TimedShift);
	EXPECT_EQ(r.Craft.Stage, 0);
	EXPECT_TRUE(Valid(r));
	EXPECT_FALSE(r.AtDecision());
}

TEST(ReliefTest, WholeReliefFromRescueThroughExtendedShiftToBanking)
{
	Relief r;
	// A balance from before, so that the end shows whether settling adds to it or overwrites it.
	r.Banked = 1000;
	ASSERT_TRUE(r.BeginRescue(false));
	EXPECT_EQ(r.Craft.Stage, 1);
	EXPECT_EQ(r.Craft.X, 0.0);
	EXPECT_EQ(r.Craft.Y, 0.0);
	EXPECT_EQ(r.Craft.Z, -450.0);
	EXPECT_EQ(r.Rescue, Relief::PassengerWaiting);
	EXPECT_EQ(r.Phase, Relief::FirstRescue);
	EXPECT_TRUE(r.ReadyToBoard());

	// Pickup at the Moorings earns nothing and is not counted.
	LandAt(r, MooringsSpot);
	ASSERT_TRUE(HandOver(r, Relief::Moorings));
	EXPECT_EQ(r.Rescue, Relief::PassengerAboard);
	EXPECT_EQ(r.Pending, 0);
	EXPECT_EQ(r.OrderCount, 0);

	// Delivery to the Waterfront pays double and starts the shift; it also
	// serves the Waterfront stop that opens the default route.
	LandAt(r, WaterfrontSpot);
	ASSERT_TRUE(HandOver(r, Relief::Waterfront));
	EXPECT_EQ(r.Rescue, Relief::NoRescue);
	EXPECT_EQ(r.Phase, Relief::TimedShift);
	EXPECT_EQ(r.Pending, 200);
	EXPECT_EQ(r.RouteIndex, 1);
	EXPECT_EQ(r.OrderPeriod, 20000);
	EXPECT_EQ(r.OrderCount, 1);
	EXPECT_TRUE(Valid(r));

	PassOver(r, LighthouseSpot);
	ASSERT_TRUE(HandOver(r, Relief::Lighthouse));
	EXPECT_EQ(r.Pending, 300);
	EXPECT_EQ(r.RouteIndex, 2);

	// A rescue called in the shift leaves the route where it was.
	ASSERT_TRUE(r.RequestRescue());
	EXPECT_FALSE(r.RequestRescue());
	PassOver(r, MooringsSpot);
	ASSERT_TRUE(HandOver(r, Relief::Moorings));
	PassOver(r, WaterfrontSpot);
	ASSERT_TRUE(HandOver(r, Relief::Waterfront));
	// The called rescue pays double as well, 300 + 2 * 100, and its pickup pays nothing. The index
	// stays at 2 because the route is waiting for the Moorings, not the Waterfront.
	EXPECT_EQ(r.Pending, 500);
	EXPECT_EQ(r.RouteIndex, 2);

	PassOver(r, MooringsSpot);
	ASSERT_TRUE(HandOver(r, Relief::Moorings));
	EXPECT_EQ(r.Pending, 600);
	EXPECT_EQ(r.RouteIndex, 0);
	// Four count: the opening delivery, the Lighthouse, the called rescue's delivery and the
	// Moorings. The two pickups do not.
	EXPECT_EQ(r.OrderCount, 4);

	// The clock runs out in flight: the decision.
	r.ShiftTicks = 108000 - 1;
	r.Fly(0.0, 0.0, 0.0, 0.1, true);
	EXPECT_EQ(r.ShiftTicks, 108000);
	EXPECT_TRUE(r.AtDecision());
	EXPECT_TRUE(Valid(r));

	// Extending pays the next stage's credit until its own end.
	ASSERT_TRUE(r.Extend());
	EXPECT_EQ(r.ShiftStage, 1);
	EXPECT_FALSE(r.AtDecision());
	PassOver(r, WaterfrontSpot);
	ASSERT_TRUE(HandOver(r, Relief::Waterfront));
	// Stage 1 pays 135 for a stop where stage 0 paid 100: 600 + 135.
	EXPECT_EQ(r.Pending, 735);

	// The end of stage 1, set by hand. Settle(false) is accepted only at such a decision.
	r.ShiftTicks = 122400;
	ASSERT_TRUE(r.AtDecision());
	ASSERT_TRUE(r.Settle(false));
	EXPECT_EQ(r.Banked, 1735);
	EXPECT_EQ(r.BankedNavigator, 0);
	EXPECT_FALSE(r.Active);
	EXPECT_EQ(r.Pending, 0);
	EXPECT_EQ(r.ShiftStage, 0);
	EXPECT_EQ(r.ShiftTicks, 0);
	EXPECT_EQ(r.RouteIndex, 0);
	// Settling puts the craft back to stage 0 at the origin with Z 0, whereas BeginRescue sets it
	// on the floor at -450.
	EXPECT_EQ(r.Craft.Stage, 0);
	EXPECT_EQ(r.Craft.X, 0.0);
	EXPECT_EQ(r.Craft.Z, 0.0);
	EXPECT_EQ(r.OrderCount, 5);
	EXPECT_EQ(r.Route, (std::vector<int>{0, 1, 2}));
	EXPECT_TRUE(Valid(r));
}

TEST(ReliefTest, NavigatorHandoversCountTowardsBothTotals)
{
	Relief r;
	r.Navigator = true;
	ASSERT_TRUE(r.BeginRescue(false));
	LandAt(r, MooringsSpot);
	// While Navigator is on, a handover reported without the navigator is refused. Nothing is used
	// up by that, so the same pickup succeeds on the next line.
	EXPECT_FALSE(HandOver(r, Relief::Moorings, false));
	ASSERT_TRUE(HandOver(r, Relief::Moorings, true));
	LandAt(r, WaterfrontSpot);
	ASSERT_TRUE(HandOver(r, Relief::Waterfront, true));
	EXPECT_EQ(r.PendingNavigator, 200);

	PassOver(r, LighthouseSpot);
	EXPECT_FALSE(HandOver(r, Relief::Lighthouse, false));
	ASSERT_TRUE(HandOver(r, Relief::Lighthouse, true));
	EXPECT_EQ(r.Pending, 300);
	EXPECT_EQ(r.PendingNavigator, 300);

	// Without the navigator the same stop pays only the plain total.
	r.Navigator = false;
	PassOver(r, MooringsSpot);
	ASSERT_TRUE(HandOver(r, Relief::Moorings, false));
	EXPECT_EQ(r.Pending, 400);
	EXPECT_EQ(r.PendingNavigator, 300);

	r.ShiftTicks = 108000;
	// Both totals are banked side by side: 200 + 100 + 100 plain credits, and 300 for the
	// navigator, who missed the last stop.
	ASSERT_TRUE(r.Settle(false));
	EXPECT_EQ(r.Banked, 400);
	EXPECT_EQ(r.BankedNavigator, 300);
	EXPECT_FALSE(r.Navigator);
}

TEST(ReliefTest, FestivalRescueBanksOnDeliveryAndEndsDone)
{
	Relief r;
	r.Banked = 50;
	ASSERT_TRUE(r.BeginRescue(true));
	EXPECT_EQ(r.Phase, Relief::FestivalRescue);
	LandAt(r, MooringsSpot);
	ASSERT_TRUE(HandOver(r, Relief::Moorings));
	LandAt(r, WaterfrontSpot);
	// A clock away from 0, so that its reset on delivery can be seen.
	r.ShiftTicks = 3000;
	ASSERT_TRUE(HandOver(r, Relief::Waterfront));

	// 50 + 200. A festival delivery banks at once, without a decision and without the shift that
	// follows an ordinary rescue.
	EXPECT_EQ(r.Banked, 250);
	EXPECT_EQ(r.Phase, Relief::RescueDone);
	EXPECT_FALSE(r.Active);
	EXPECT_EQ(r.Pending, 0);
	EXPECT_EQ(r.ShiftTicks, 0);
	EXPECT_EQ(r.Rescue, Relief::NoRescue);
	EXPECT_EQ(r.OrderCount, 1);
	// The craft stays where it landed.
	EXPECT_EQ(r.Craft.X, WaterfrontSpot.X);
	EXPECT_EQ(r.Craft.Stage, 1);
	EXPECT_TRUE(Valid(r));

	// A finished festival relief can be opened again.
	ASSERT_TRUE(r.BeginRescue(true));
	EXPECT_EQ(r.Craft.X, 0.0);
}

TEST(ReliefTest, TowBanksFortyPercentRoundedInAnyActivePhase)
{
	struct Case
	{
		int32_t Pending;
		int32_t PendingNavigator;
		int64_t Banked;
		int64_t BankedNavigator;
	};
	// Each total is rounded by itself to the nearest credit: 4 * 0.4 = 1.6 gives 2, 3 * 0.4 = 1.2
	// gives 1 and 1 * 0.4 gives 0. The last case is the pending limit; multiplied by 40 in 32 bits
	// it would overflow.
	const Case cases[] = {{135, 4, 54, 2}, {100, 100, 40, 40}, {3, 1, 1, 0}, {4, 4, 2, 2}, {100000000, 0, 40000000, 0}};
	for (const Case& c : cases)
	{
		// The clock stands at 0 here, so the tow is accepted long before a decision.
		Relief r = ShiftUnderway();
		r.Navigator = true;
		r.Pending = c.Pending;
		r.PendingNavigator = c.PendingNavigator;
		r.Banked = 7;
		ASSERT_TRUE(r.Settle(true)) << c.Pending;
		EXPECT_EQ(r.Banked, 7 + c.Banked) << c.Pending;
		EXPECT_EQ(r.BankedNavigator, c.BankedNavigator) << c.Pending;
		EXPECT_FALSE(r.Navigator);
		EXPECT_TRUE(Valid(r));
	}
}

TEST(ReliefTest, TowDuringTheOpeningRescueLeavesAnIdleProfile)
{
	Relief r = WaitingAtMoorings();
	// High above the pad and with the passenger still waiting; a tow needs neither a landing nor a
	// delivery.
	r.Craft.Z = 300.0;
	ASSERT_TRUE(r.Settle(true));
	EXPECT_EQ(r.Banked, 0);
	// A broken-off rescue returns to TimedShift. RescueDone is reached by a festival delivery.
	EXPECT_EQ(r.Phase, Relief::TimedShift);
	EXPECT_EQ(r.Rescue, Relief::NoRescue);
	EXPECT_EQ(r.Craft.Stage, 0);
	EXPECT_EQ(r.Craft.X, 0.0);
	EXPECT_EQ(r.Craft.Y, 0.0);
	EXPECT_EQ(r.Craft.Z, 0.0);
	EXPECT_TRUE(Valid(r));
}

TEST(ReliefTest, RefusedOperationsChangeNothing)
{
	struct Case
	{
		std::string Name;
		std::function<Relief()> Make;
		std::function<bool(Relief&)> Operation;
	};
	const auto withRoute = [](std::vector<int> route)
	{
		// Captures the route by value, because the returned function runs after the parameter is
		// gone.
		return [route]
		{
			Relief r;
			r.Route = route;
			return r;
		};
	};
	const auto begin = [](Relief& r) { return r.BeginRescue(false); };
	// Several cases leave a single reason for refusal. The 13-stop route ends in 2 and has no
	// equal neighbours, so only its length is wrong. The shift handover names the stop that is due
	// and puts it 1500.01 from the craft, so only the distance is wrong. Stage 3 is the last one,
	// so Extend has no stage to move on to even when its time is up.
	const Case cases[] = {
		{"begin while active", ShiftUnderway, begin},
		{"begin on one stop", withRoute({0}), begin},
		{"begin on no stops", withRoute({}), begin},
		{"begin on 13 stops", withRoute({0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 2}), begin},
		{"begin with equal neighbours", withRoute({0, 1, 1, 2}), begin},
		{"begin with stop 3", withRoute({0, 1, 3}), begin},
		{"begin with first equal to last", withRoute({0, 1, 0}), begin},
		{"handover when idle", [] { return Relief{}; }, [](Relief& r) { return HandOver(r, 0); }},
		{"handover at the wrong stop", WaitingAtMoorings, [](Relief& r) { return HandOver(r, 0); }},
		{"handover at the decision", [] { return AtDecisionOfStage(0); }, [](Relief& r) { return HandOver(r, 1); }},
		{"handover at a NaN stop", WaitingAtMoorings,
		 [](Relief& r) { return r.Handover(2, Nan, MooringsSpot.Y, false, Now); }},
		{"handover at an infinite stop", WaitingAtMoorings,
		 [](Relief& r) { return r.Handover(2, MooringsSpot.X, Inf, false, Now); }},
		{"shift handover beyond 1500", ShiftUnderway,
		 [](Relief& r) { return r.Handover(1, r.Craft.X + 1500.01, r.Craft.Y, false, Now); }},
		{"rescue called when idle", [] { return Relief{}; }, [](Relief& r) { return r.RequestRescue(); }},
		{"rescue called at the decision", [] { return AtDecisionOfStage(1); },
		 [](Relief& r) { return r.RequestRescue(); }},
		{"rescue called during a rescue", WaitingAtMoorings, [](Relief& r) { return r.RequestRescue(); }},
		{"extend before the time is up", ShiftUnderway, [](Relief& r) { return r.Extend(); }},
		{"extend past the last stage", [] { return AtDecisionOfStage(3); }, [](Relief& r) { return r.Extend(); }},
		{"extend during the opening rescue", WaitingAtMoorings, [](Relief& r) { return r.Extend(); }},
		{"settle before the time is up", ShiftUnderway, [](Relief& r) { return r.Settle(false); }},
		{"settle the opening rescue without tow", WaitingAtMoorings, [](Relief& r) { return r.Settle(false); }},
		{"tow when idle", [] { return Relief{}; }, [](Relief& r) { return r.Settle(true); }},
	};
	for (const Case& c : cases)
	{
		Relief r = c.Make();
		// A full copy, taken before the call, so that a refusal which changed some fields first
		// would show.
		const Relief before = r;
		EXPECT_FALSE(c.Operation(r)) << c.Name;
		EXPECT_EQ(ReliefFields(r), ReliefFields(before)) << c.Name;
	}
}

TEST(ReliefTest, RescueHandoverNeedsALandingWithinReach)
{
	struct Case
	{
		std::string Name;
		double Height; // above the floor
		double VX;
		double VY;
		double VZ;
		double Offset; // from the stop along X
		bool Accepted;
	};
	// Limits are inclusive: 80 above the floor, 120 over ground, 100 vertically and 650 from the
	// stop. Speed over ground combines both axes, so 72 and 96 give exactly 120, from 5184 + 9216
	// = 14400. Vertical speed is limited in both directions, and NaN is refused.
	const Case cases[] = {
		{"80 above the floor", 80.0, 0, 0, 0, 0, true}, {"81 above the floor", 81.0, 0, 0, 0, 0, false},
		{"120 over ground", 0, 120.0, 0, 0, 0, true},   {"120 over ground diagonally", 0, 72.0, 96.0, 0, 0, true},
		{"121 over ground", 0, 0, -121.0, 0, 0, false}, {"sinking at 100", 0, 0, 0, -100.0, 0, true},
		{"sinking at 101", 0, 0, 0, -101.0, 0, false},  {"climbing at 101", 0, 0, 0, 101.0, 0, false},
		{"NaN climb", 0, 0, 0, Nan, 0, false},          {"650 away", 0, 0, 0, 0, 650.0, true},
		{"650.01 away", 0, 0, 0, 0, 650.01, false},
	};
	for (const Case& c : cases)
	{
		Relief r = WaitingAtMoorings();
		r.Craft.Z = -450.0 + c.Height;
		r.Craft.VX = c.VX;
		r.Craft.VY = c.VY;
		r.Craft.VZ = c.VZ;
		r.Craft.X = MooringsSpot.X + c.Offset;
		// ReadyToBoard looks at height and speed but not at the distance to the stop. In the two
		// cases with an offset it is therefore true, even at 650.01, where the handover itself is
		// refused.
		EXPECT_EQ(r.ReadyToBoard(), c.Offset != 0.0 || c.Accepted) << c.Name;
		EXPECT_EQ(HandOver(r, Relief::Moorings), c.Accepted) << c.Name;
	}
}

TEST(ReliefTest, ShiftHandoverReachesFarther)
{
	Relief r = ShiftUnderway();
	EXPECT_TRUE(r.ReadyToBoard());
	r.Craft.X = LighthouseSpot.X;
	// Exactly at the shift's reach. The height and the climb set below would each rule out a
	// rescue handover, but do not matter in the shift.
	r.Craft.Y = LighthouseSpot.Y + 1500.0;
	r.Craft.Z = 1700.0;
	r.Craft.VZ = 580.0;
	EXPECT_TRUE(HandOver(r, Relief::Lighthouse));
}

TEST(ReliefTest, StageSetsTheCredit)
{
	Relief r = ShiftUnderway();
	r.ShiftStage = 2;
	// 130000 ticks lies past stage 1's end at 122400, as stage 2 requires.
	r.ShiftTicks = 130000;
	PassOver(r, LighthouseSpot);
	ASSERT_TRUE(HandOver(r, Relief::Lighthouse));
	// 200 from the opening rescue at stage 0, plus 175 for one stop at stage 2.
	EXPECT_EQ(r.Pending, 200 + 175);
	ASSERT_TRUE(r.RequestRescue());
	PassOver(r, MooringsSpot);
	ASSERT_TRUE(HandOver(r, Relief::Moorings));
	EXPECT_EQ(r.Pending, 375);
	PassOver(r, WaterfrontSpot);
	ASSERT_TRUE(HandOver(r, Relief::Waterfront));
	// A delivery pays twice the credit of the current stage, 2 * 175 = 350, and the pickup before
	// it adds nothing.
	EXPECT_EQ(r.Pending, 375 + 350);
}

TEST(ReliefTest, RouteIndexWrapsRoundTheLoop)
{
	Relief r;
	// The delivery goes to the Waterfront, which is second on this route, so index 0 does not
	// match it.
	r.Route = {1, 0};
	ASSERT_TRUE(r.BeginRescue(false));
	LandAt(r, MooringsSpot);
	ASSERT_TRUE(HandOver(r, Relief::Moorings));
	LandAt(r, WaterfrontSpot);
	ASSERT_TRUE(HandOver(r, Relief::Waterfront));
	// The first stop is the Lighthouse, so the delivery serves nothing on the route.
	EXPECT_EQ(r.RouteIndex, 0);
	PassOver(r, LighthouseSpot);
	ASSERT_TRUE(HandOver(r, Relief::Lighthouse));
	EXPECT_EQ(r.RouteIndex, 1);
	PassOver(r, WaterfrontSpot);
	ASSERT_TRUE(HandOver(r, Relief::Waterfront));
	EXPECT_EQ(r.RouteIndex, 0);
}

TEST(ReliefTest, HandoversCountInTheirOrderPeriod)
{
	Relief r = ShiftUnderway();
	// The helper counted in period 20000, far ahead of the small times used here, and the period
	// never moves back. It is cleared by hand so that these handovers can count.
	r.OrderPeriod = 0;
	r.OrderCount = 0;
	PassOver(r, LighthouseSpot);
	// 259199 / 259200 is 0, the last second of period 0. One second later period 1 begins and the
	// count starts again at 1.
	ASSERT_TRUE(HandOver(r, Relief::Lighthouse, false, 259199));
	EXPECT_EQ(r.OrderPeriod, 0);
	EXPECT_EQ(r.OrderCount, 1);

	PassOver(r, MooringsSpot);
	ASSERT_TRUE(HandOver(r, Relief::Moorings, false, 259200));
	EXPECT_EQ(r.OrderPeriod, 1);
	EXPECT_EQ(r.OrderCount, 1);

	// A clock before the epoch earns credits but is not counted.
	PassOver(r, WaterfrontSpot);
	ASSERT_TRUE(HandOver(r, Relief::Waterfront, false, -5));
	EXPECT_EQ(r.OrderCount, 1);

	// A clock that went back a period neither counts nor rolls back.
	PassOver(r, LighthouseSpot);
	ASSERT_TRUE(HandOver(r, Relief::Lighthouse, false, 100));
	EXPECT_EQ(r.OrderPeriod, 1);
	EXPECT_EQ(r.OrderCount, 1);
	// All four handovers were paid, including the two that were not counted.
	EXPECT_EQ(r.Pending, 200 + 4 * 100);
}

TEST(ReliefTest, RefreshOrderOnlyMovesForward)
{
	Relief r;
	r.OrderPeriod = 5;
	r.OrderCount = 9;
	// The last second of period 5, so the count has to stay.
	r.RefreshOrder(5 * 259200 + 259199);
	EXPECT_EQ(r.OrderCount, 9);
	r.RefreshOrder(-259200 * 3);
	EXPECT_EQ(r.OrderPeriod, 5);
	// The first second of period 6. The count drops to 0 and not to 1, because refreshing is no
	// handover.
	r.RefreshOrder(6 * 259200);
	EXPECT_EQ(r.OrderPeriod, 6);
	EXPECT_EQ(r.OrderCount, 0);
}

TEST(ReliefTest, ShiftClockStopsExactlyAtTheStageEnd)
{
	Relief r = ShiftUnderway();
	r.Craft.X = 0.0;
	// Ten ticks are left, but the 0.1 seconds flown next ask for 12 steps. The craft has to stop
	// with the clock, after 10 * 1800 / 120 = 150 units.
	r.ShiftTicks = 108000 - 10;
	r.Fly(1.0, 0.0, 0.0, 0.1, true);
	EXPECT_EQ(r.ShiftTicks, 108000);
	// Ten steps at full speed, no more.
	EXPECT_NEAR(r.Craft.X, 10 * 1800.0 / 120.0, 1e-9);
	EXPECT_TRUE(r.AtDecision());

	// At the decision a further Fly must not change anything, neither clock nor craft.
	const Relief atDecision = r;
	r.Fly(1.0, 0.0, 0.0, 0.1, true);
	EXPECT_EQ(ReliefFields(r), ReliefFields(atDecision));
}

TEST(ReliefTest, ExtendGivesTheNextStageItsExtraTime)
{
	Relief r = AtDecisionOfStage(0);
	ASSERT_TRUE(r.Extend());
	EXPECT_EQ(r.ShiftStage, 1);
	EXPECT_EQ(r.ShiftTicks, 108000);
	int flown = 0;
	// The bound ends the loop if the clock should stall, so the test fails instead of hanging.
	while (!r.AtDecision() && flown < 20000)
	{
		r.Fly(0.0, 0.0, 0.0, 0.1, true);
		++flown;
	}
	EXPECT_EQ(r.ShiftTicks, 122400);
	// The stage adds 122400 - 108000 = 14400 ticks, and each call of 0.1 seconds flies 12 of them:
	// 1200 calls.
	EXPECT_EQ(flown, 14400 / 12);
}

TEST(ReliefTest, ClockRunsThroughTheOpeningRescue)
{
	Relief r = WaitingAtMoorings();
	r.ShiftTicks = 108000 - 1;
	r.Craft.Z = -200.0;
	r.Fly(0.0, 0.0, 0.0, 0.1, true);
	EXPECT_EQ(r.ShiftTicks, 108000);
	// Landing and delivering after 900 s leaves the shift at its decision.
	LandAt(r, MooringsSpot);
	// In the rescue phase a handover is still accepted with the clock at its end. In the shift the
	// same clock means a decision, and handovers are refused.
	ASSERT_TRUE(HandOver(r, Relief::Moorings));
	LandAt(r, WaterfrontSpot);
	ASSERT_TRUE(HandOver(r, Relief::Waterfront));
	EXPECT_TRUE(r.AtDecision());
}

TEST(ReliefTest, StormDriftsAnUnassistedCraftOffThePad)
{
	struct Case
	{
		double Z;
		bool Hover;
		bool Drifts;
	};
	// -370 is 80 above the floor, the greatest height that still counts as landed. One unit higher
	// the storm pushes the craft along Y, unless hover is on.
	const Case cases[] = {{-369.0, false, true}, {-370.0, false, false}, {-369.0, true, false}};
	for (const Case& c : cases)
	{
		Relief r = WaitingAtMoorings();
		r.Craft.Z = c.Z;
		// One step of the simulation is enough to show whether a drift sets in.
		r.Fly(0.0, 0.0, 0.0, 1.0 / 120.0, c.Hover);
		EXPECT_EQ(r.Craft.VY > 0.0, c.Drifts) << c.Z << " hover " << c.Hover;
	}

	// No storm without a rescue.
	Relief calm = ShiftUnderway();
	// High up and, in the call below, without hover, so only the missing rescue can keep the storm
	// away.
	calm.Craft.Z = 500.0;
	calm.Fly(0.0, 0.0, 0.0, 1.0 / 120.0, false);
	EXPECT_EQ(calm.Craft.VY, 0.0);
}

TEST(ReliefTest, PadHoldsTheCraftUntilItClimbs)
{
	Relief r = WaitingAtMoorings();
	// Full input along X and Y but no climb: the landed craft must gain no speed and stay in
	// place.
	r.Fly(1.0, 1.0, 0.0, 0.05, true);
	EXPECT_EQ(r.Craft.VX, 0.0);
	EXPECT_EQ(r.Craft.VY, 0.0);
	EXPECT_EQ(r.Craft.X, MooringsSpot.X);

	// The same sideways input together with a climb frees the craft within 0.05 seconds, which is
	// 6 steps.
	r.Fly(1.0, 0.0, 0.5, 0.05, true);
	EXPECT_GT(r.Craft.VX, 0.0);
	EXPECT_GT(r.Craft.Z, -450.0);
}

TEST(ReliefTest, FlyDoesNothingWhenIdleOrWithoutATime)
{
	Relief idle;
	// Gives the craft the stage of a flying one, so that the inactive profile alone keeps Fly from
	// moving it.
	idle.Craft.Stage = 1;
	const Relief before = idle;
	idle.Fly(1.0, 1.0, 1.0, 0.1, true);
	EXPECT_EQ(ReliefFields(idle), ReliefFields(before));

	Relief r = ShiftUnderway();
	const Relief shift = r;
	// A NaN duration must not reach the accumulator, where it would spoil each later sum.
	r.Fly(1.0, 1.0, 1.0, Nan, true);
	EXPECT_EQ(ReliefFields(r), ReliefFields(shift));
}

TEST(ReliefTest, ValidHoldsAnExtendedShiftBetweenItsStageEnds)
{
	struct Case
	{
		int32_t Stage;
		int32_t Ticks;
		bool Accepted;
	};
	// An extended stage runs from the end of the stage before to its own end, both included.
	// 108000 therefore suits stage 0 waiting at its decision and also stage 1 just after Extend,
	// while 107999 is too early for stage 1.
	const Case cases[] = {{0, 0, true},      {0, 108000, true},  {1, 107999, false}, {1, 108000, true},
						  {1, 122400, true}, {1, 122401, false}, {3, 136799, false}, {3, 158400, true}};
	for (const Case& c : cases)
	{
		Relief r = ShiftUnderway();
		r.ShiftStage = c.Stage;
		r.ShiftTicks = c.Ticks;
		EXPECT_EQ(Valid(r), c.Accepted) << "stage " << c.Stage << " at " << c.Ticks;
	}
}

TEST(ReliefTest, ValidChecksEveryInvariant)
{
	struct Case
	{
		std::string Name;
		std::function<void(Relief&)> Change;
		bool Accepted;
	};
	// Limits are tried on the last accepted value or just past it. The two corners together span
	// the harbour: X from -4000 to 17000, Y from -4500 to 15000 and Z from -450 to 1800. The
	// navigator's pending share may not exceed Pending, but no such rule ties the banked totals,
	// so 15 beside 10 is accepted. The accumulator may equal a whole step.
	const Case cases[] = {
		{"unchanged", [](Relief&) {}, true},
		{"stage 4", [](Relief& r) { r.ShiftStage = 4; }, false},
		{"negative ticks", [](Relief& r) { r.ShiftTicks = -1; }, false},
		{"route index past the route", [](Relief& r) { r.RouteIndex = 3; }, false},
		{"route breaking the rule", [](Relief& r) { r.Route.assign(2, 0); }, false},
		{"navigator share above pending", [](Relief& r) { r.PendingNavigator = r.Pending + 1; }, false},
		{"pending at its limit", [](Relief& r) { r.Pending = 100000000; }, true},
		{"pending past its limit", [](Relief& r) { r.Pending = 100000001; }, false},
		{"banked navigator above banked", [](Relief& r) { r.BankedNavigator = r.Banked + 5; }, true},
		{"banked past its limit", [](Relief& r) { r.Banked = 1000000000001; }, false},
		{"negative order period", [](Relief& r) { r.OrderPeriod = -1; }, false},
		{"order count past its limit", [](Relief& r) { r.OrderCount = 1000000000001; }, false},
		{"largest unit id", [](Relief& r) { r.UnitId = (1ULL << 52) - 1; }, true},
		{"unit id 2^52", [](Relief& r) { r.UnitId = 1ULL << 52; }, false},
		{"craft on the far corner", [](Relief& r) { r.Craft = CraftAt(17000, -4500, 1800); }, true},
		{"craft on the near corner", [](Relief& r) { r.Craft = CraftAt(-4000, 15000, -450); }, true},
		{"craft outside the harbour", [](Relief& r) { r.Craft.X = 17000.5; }, false},
		{"craft position NaN", [](Relief& r) { r.Craft.Y = Nan; }, false},
		{"craft too fast", [](Relief& r) { r.Craft.VY = -1800.001; }, false},
		{"craft climbing too fast", [](Relief& r) { r.Craft.VZ = 580.5; }, false},
		{"craft speed NaN", [](Relief& r) { r.Craft.VX = Nan; }, false},
		{"accumulator a whole step", [](Relief& r) { r.Craft.Accumulator = r.Craft.Step; }, true},
		{"accumulator negative", [](Relief& r) { r.Craft.Accumulator = -1e-9; }, false},
		{"accumulator NaN", [](Relief& r) { r.Craft.Accumulator = Nan; }, false},
		{"rescue 3", [](Relief& r) { r.Rescue = 3; }, false},
		{"phase 4", [](Relief& r) { r.Phase = 4; }, false},
		{"rescue phase without a rescue", [](Relief& r) { r.Phase = Relief::FirstRescue; }, false},
		{"inactive shift with pending credits", [](Relief& r) { r.Active = false; }, false},
	};
	for (const Case& c : cases)
	{
		// Starts from a valid shift, as the first case confirms, so a rejection comes from the
		// change made to it.
		Relief r = ShiftUnderway();
		r.Banked = 10;
		c.Change(r);
		EXPECT_EQ(Valid(r), c.Accepted) << c.Name;
	}

	Relief idle;
	EXPECT_TRUE(Valid(idle));
	idle.Navigator = true;
	EXPECT_FALSE(Valid(idle)) << "inactive profile with the navigator on";
	idle.Navigator = false;
	// RescueDone belongs to an inactive profile; the same phase is rejected below once Active is
	// set.
	idle.Phase = Relief::RescueDone;
	EXPECT_TRUE(Valid(idle));
	idle.Active = true;
	EXPECT_FALSE(Valid(idle)) << "active profile marked done";
}

TEST(ReliefTest, FieldsSetByHandNeverReachOutsideTheTables)
{
	// A stage outside the tables refuses everything that reads them.
	for (const int32_t stage : {4, 9, -1})
	{
		Relief r = ShiftUnderway();
		r.ShiftStage = stage;
		// Beyond the last stage's end at 158400, so the clock alone would call for a decision. The
		// false answers must come from the stage.
		r.ShiftTicks = 200000;
		const Relief before = r;
		EXPECT_FALSE(r.AtDecision()) << stage;
		EXPECT_FALSE(HandOver(r, Relief::Lighthouse)) << stage;
		EXPECT_FALSE(r.Extend()) << stage;
		EXPECT_FALSE(r.Settle(false)) << stage;
		r.Fly(1.0, 0.0, 0.0, 0.1, true);
		EXPECT_EQ(ReliefFields(r), ReliefFields(before)) << stage;
	}

	// A route position outside the route refuses a handover.
	const std::function<void(Relief&)> breaks[] = {
		[](Relief& r) { r.RouteIndex = 3; },
		[](Relief& r) { r.RouteIndex = -2; },
		[](Relief& r) { r.Route.clear(); },
	};
	for (const auto& breakIt : breaks)
	{
		// The helper leaves the index at 1, which is also out of range once the route has been
		// cleared.
		Relief r = ShiftUnderway();
		breakIt(r);
		const Relief before = r;
		for (int stop = 0; stop < 3; ++stop)
		{
			// Brings the craft within reach of each stop in turn, so distance is no reason for the
			// refusal.
			PassOver(r, Spots[stop]);
			EXPECT_FALSE(HandOver(r, stop));
		}
		// PassOver moved the craft, not the refused handovers. It is put back so that the
		// comparison shows only what Handover did.
		r.Craft = before.Craft;
		EXPECT_EQ(ReliefFields(r), ReliefFields(before));
	}
}
