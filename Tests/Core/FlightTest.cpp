/*
 * Drives the flight model with chosen stick values and frame times and checks its state after each
 * call. Move turns frame time into fixed steps of 1/120 s, returns how many it made and keeps the
 * remainder in Accumulator, with Alpha as that remainder's share of a step. Visit counts stops
 * near the craft, and Restore rebuilds a flight from a saved stop. Calls that are refused must
 * leave the whole flight untouched, so many tests copy it first and compare afterwards.
 */
#include "HarbourFlight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Tervalon::Harbour::Flight;

namespace
{
constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double OneStep = 1.0 / 120.0;
const Flight::Bounds& Harbour = Flight::HarbourBounds;

// Compares exactly, field by field, so a field added to Flight must be added here too. NaN never
// equals itself, so both flights need finite values.
void ExpectSameFlight(const Flight& actual, const Flight& expected)
{
	EXPECT_EQ(actual.Stage, expected.Stage);
	EXPECT_EQ(actual.Stop, expected.Stop);
	EXPECT_EQ(actual.X, expected.X);
	EXPECT_EQ(actual.Y, expected.Y);
	EXPECT_EQ(actual.Z, expected.Z);
	EXPECT_EQ(actual.VX, expected.VX);
	EXPECT_EQ(actual.VY, expected.VY);
	EXPECT_EQ(actual.VZ, expected.VZ);
	EXPECT_EQ(actual.Step, expected.Step);
	EXPECT_EQ(actual.MaxFrame, expected.MaxFrame);
	EXPECT_EQ(actual.MaxSteps, expected.MaxSteps);
	EXPECT_EQ(actual.Accumulator, expected.Accumulator);
	EXPECT_EQ(actual.Alpha, expected.Alpha);
}

// A flight in the air with some history, so that "nothing changed" means something.
Flight Airborne()
{
	Flight flight;
	flight.Stage = 1;
	flight.Stop = 1;
	flight.X = 250.0;
	flight.Y = -120.0;
	flight.Z = 300.0;
	flight.VX = 40.0;
	flight.VY = -15.0;
	flight.VZ = 5.0;
	flight.Accumulator = 0.004;
	// Matches the accumulator: 0.004 s times 120 steps per second is 0.48 of a step.
	flight.Alpha = 0.48;
	return flight;
}
} // namespace

TEST(FlightTest, NewFlightIsAtRest)
{
	const Flight flight;
	EXPECT_EQ(flight.Stage, 0);
	EXPECT_EQ(flight.MaxSteps, 16);
	EXPECT_EQ(flight.Step, OneStep);
	EXPECT_EQ(flight.MaxFrame, 0.1);
	EXPECT_EQ(Harbour.MinX, -4000.0);
	EXPECT_EQ(Harbour.MaxX, 17000.0);
	EXPECT_EQ(Harbour.MinY, -4500.0);
	EXPECT_EQ(Harbour.MaxY, 15000.0);
	EXPECT_EQ(Harbour.MinZ, -450.0);
	EXPECT_EQ(Harbour.MaxZ, 1800.0);
}

TEST(FlightTest, OnlyAFlyingCraftMovesOrCountsStops)
{
	for (const int stage : {0, 2, 3})
	{
		SCOPED_TRACE(stage);
		Flight flight = Airborne();
		flight.Stage = stage;
		const Flight before = flight;
		// A frame of 0.05 s is worth six steps in the air, and the visit is at the craft's own
		// position, so nothing but the stage can be the reason for refusing.
		EXPECT_EQ(flight.Move(1.0, 1.0, 0.05, 1.0, true, Harbour), 0);
		EXPECT_FALSE(flight.Visit(flight.X, flight.Y));
		ExpectSameFlight(flight, before);
	}
}

TEST(FlightTest, NonFiniteFrameTimeChangesNothing)
{
	for (const double dt : {Nan, Inf, -Inf})
	{
		SCOPED_TRACE(dt);
		Flight flight = Airborne();
		const Flight before = flight;
		EXPECT_EQ(flight.Move(1.0, 0.0, dt, 0.0, false, Harbour), 0);
		ExpectSameFlight(flight, before);
	}
}

TEST(FlightTest, StepCounting)
{
	struct Case
	{
		const char* Name;
		double Accumulator;
		double Dt;
		int Steps;
	};
	// A 1 s frame is cut to MaxFrame, 0.1 s, which makes 12 steps and stays below the limit of 16.
	// A store 5e-13 short of a step still counts as one, so rounding does not delay it. Damaged
	// stores are replaced by 0 before the frame time is added: -5 plus one step gives 1 step, not
	// none.
	const Case cases[] = {
		{"one step exactly", 0.0, OneStep, 1},
		{"a long frame counts only 0.1 s", 0.0, 1.0, 12},
		{"no frame time, a stored step less rounding", OneStep - 5e-13, 0.0, 1},
		{"negative frame time adds nothing", OneStep, -1.0, 1},
		{"negative store taken as 0", -5.0, OneStep, 1},
		{"NaN store taken as 0", Nan, OneStep, 1},
		{"infinite store taken as 0", Inf, 0.5 * OneStep, 0},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.Name);
		Flight flight = Airborne();
		flight.Accumulator = c.Accumulator;
		EXPECT_EQ(flight.Move(0.0, 0.0, c.Dt, 0.0, false, Harbour), c.Steps);
		EXPECT_GE(flight.Accumulator, 0.0);
		EXPECT_LT(flight.Accumulator, OneStep);
		EXPECT_GE(flight.Alpha, 0.0);
		EXPECT_LE(flight.Alpha, 1.0);
	}
}

TEST(FlightTest, OneExactStepLeavesNothingOver)
{
	Flight flight = Airborne();
	flight.Accumulator = 0.0;
	EXPECT_EQ(flight.Move(0.0, 0.0, OneStep, 0.0, false, Harbour), 1);
	EXPECT_EQ(flight.Accumulator, 0.0);
	EXPECT_EQ(flight.Alpha, 0.0);
}

TEST(FlightTest, PartOfAStepIsKeptWithoutMoving)
{
	Flight flight = Airborne();
	flight.Accumulator = 0.0;
	const Flight before = flight;
	EXPECT_EQ(flight.Move(1.0, 1.0, 0.5 * OneStep, 1.0, true, Harbour), 0);
	EXPECT_DOUBLE_EQ(flight.Accumulator, 0.5 * OneStep);
	EXPECT_DOUBLE_EQ(flight.Alpha, 0.5);
	EXPECT_EQ(flight.X, before.X);
	EXPECT_EQ(flight.VX, before.VX);
	EXPECT_EQ(flight.VZ, before.VZ);
}

TEST(FlightTest, StepLimitDropsTheRestOfTheFrame)
{
	Flight flight = Airborne();
	flight.Accumulator = 0.0;
	// Raising the frame cap makes 120 steps due. Sixteen are made and the other 104 are dropped,
	// so a slow frame leaves no backlog for the next one.
	flight.MaxFrame = 1.0;
	EXPECT_EQ(flight.Move(0.0, 0.0, 1.0, 0.0, false, Harbour), 16);
	EXPECT_EQ(flight.Accumulator, 0.0);
	EXPECT_EQ(flight.Alpha, 0.0);
}

TEST(FlightTest, HoverTakesTheStickTargetAtOnce)
{
	struct Case
	{
		double Forward, Right, Up;
		double VX, VY, VZ;
	};
	// Full forward and full right together are scaled back to a total of 1800, about 1272.8 on
	// each axis.
	const double diagonal = 1800.0 / std::sqrt(2.0);
	// Each stick is limited to 1 before the diagonal is scaled, so 3 and -4 act as 1 and -1 and do
	// not keep their 3 to 4 ratio. A stick that is NaN or infinite counts as 0 and leaves the
	// other axes working.
	const Case cases[] = {
		{1.0, 1.0, 0.0, diagonal, diagonal, 0.0},
		{0.5, 0.0, -0.5, 900.0, 0.0, -290.0},
		{3.0, -4.0, 2.0, 1800.0 / std::sqrt(2.0), -1800.0 / std::sqrt(2.0), 580.0},
		{Nan, 1.0, Nan, 0.0, 1800.0, 0.0},
		{-1.0, Inf, -Inf, -1800.0, 0.0, 0.0},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.Forward << ", " << c.Right << ", " << c.Up);
		Flight flight = Airborne();
		flight.Accumulator = 0.0;
		ASSERT_EQ(flight.Move(c.Forward, c.Right, OneStep, c.Up, true, Harbour), 1);
		EXPECT_NEAR(flight.VX, c.VX, 1e-9);
		EXPECT_NEAR(flight.VY, c.VY, 1e-9);
		EXPECT_NEAR(flight.VZ, c.VZ, 1e-9);
		EXPECT_NEAR(std::hypot(flight.VX, flight.VY), std::hypot(c.VX, c.VY), 1e-9);
	}
}

TEST(FlightTest, HoverVelocityIsTheTargetExactly)
{
	// Reversing from these speeds, target - v + v rounds past 1800 and 580.
	Flight flight = Airborne();
	flight.Accumulator = 0.0;
	flight.VX = -1627.4266723772841;
	flight.VZ = -1669.8500023617896;
	ASSERT_EQ(flight.Move(1.0, 0.0, OneStep, 1.0, true, Harbour), 1);
	EXPECT_EQ(flight.VX, 1800.0);
	EXPECT_EQ(flight.VY, 0.0);
	EXPECT_EQ(flight.VZ, 580.0);
}

TEST(FlightTest, WithoutHoverVelocityClosesPartOfTheGapEachStep)
{
	Flight flight;
	flight.Stage = 1;
	ASSERT_EQ(flight.Move(1.0, 0.0, OneStep, -1.0, false, Harbour), 1);
	// Each step closes 1.4 / 120 of the gap to the target: from rest 1800 * 1.4 / 120 = 21. The
	// next step closes the same share of the remaining 1779, about 20.8, giving roughly 41.8.
	EXPECT_DOUBLE_EQ(flight.VX, 1800.0 * 1.4 / 120.0);
	EXPECT_DOUBLE_EQ(flight.VZ, -580.0 * 1.4 / 120.0);
	// The position moves with the new velocity, not the old one.
	EXPECT_DOUBLE_EQ(flight.X, flight.VX / 120.0);

	ASSERT_EQ(flight.Move(1.0, 0.0, OneStep, -1.0, false, Harbour), 1);
	const double first = 1800.0 * 1.4 / 120.0;
	EXPECT_DOUBLE_EQ(flight.VX, first + (1800.0 - first) * 1.4 / 120.0);
}

TEST(FlightTest, CraftLeavesTheFloorOnlyOnceClimbing)
{
	Flight flight;
	flight.Stage = 1;
	flight.Z = -450.0;
	for (int frame = 0; frame < 10; ++frame)
	{
		flight.Move(0.0, 0.0, OneStep, -1.0, true, Harbour);
	}
	EXPECT_EQ(flight.Z, -450.0);
	// The floor stops the position but not the velocity, so the craft keeps its full sink rate
	// while resting there.
	EXPECT_EQ(flight.VZ, -580.0);

	int framesOnFloor = 0;
	while (flight.VZ <= 0.0)
	{
		// Without hover the sink rate fades gradually. The gap from -580 to the target 580 has to
		// halve before the craft climbs, which takes about 60 steps.
		ASSERT_EQ(flight.Move(0.0, 0.0, OneStep, 1.0, false, Harbour), 1);
		// Ends the test if the velocity never turns upward, where the loop would otherwise run for
		// ever.
		ASSERT_LT(++framesOnFloor, 1000);
		if (flight.VZ <= 0.0)
		{
			EXPECT_EQ(flight.Z, -450.0);
		}
	}
	EXPECT_GT(flight.Z, -450.0);
	EXPECT_GT(framesOnFloor, 1);
}

TEST(FlightTest, WallsHoldThePositionButNotTheVelocity)
{
	Flight flight;
	flight.Stage = 1;
	flight.X = Harbour.MaxX - 1.0;
	flight.Y = Harbour.MinY + 1.0;
	flight.Z = Harbour.MaxZ;
	// One step at about 1272.8 covers 10.6 units, so the first of the six steps already passes
	// both side walls, which start 1 unit away.
	ASSERT_EQ(flight.Move(1.0, -1.0, 0.05, 1.0, true, Harbour), 6);
	EXPECT_EQ(flight.X, Harbour.MaxX);
	EXPECT_EQ(flight.Y, Harbour.MinY);
	EXPECT_EQ(flight.Z, Harbour.MaxZ);
	EXPECT_GT(flight.VX, 1200.0);
	EXPECT_LT(flight.VY, -1200.0);
	EXPECT_EQ(flight.VZ, 580.0);
}

TEST(FlightTest, VisitCountsStopsWithinFifteenMetres)
{
	struct Case
	{
		const char* Name;
		double X, Y;
		bool Counted;
	};
	// The offset 900, 1200 is exactly 1500 away, which shows a round range with its edge included.
	const Case cases[] = {
		{"exactly 1500 away", 1500.0, 0.0, true},
		{"1500 on the diagonal", 900.0, 1200.0, true},
		{"just beyond", 1500.001, 0.0, false},
		{"NaN point", Nan, 0.0, false},
		{"infinite point", 0.0, Inf, false},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.Name);
		Flight flight;
		flight.Stage = 1;
		flight.Z = 900.0; // height does not count
		EXPECT_EQ(flight.Visit(c.X, c.Y), c.Counted);
		EXPECT_EQ(flight.Stop, c.Counted ? 1 : 0);
	}
}

TEST(FlightTest, DamagedPositionNeverCountsAStop)
{
	Flight flight;
	flight.Stage = 1;
	// A NaN distance must count as out of range, even though Y still matches the stop.
	flight.X = Nan;
	EXPECT_FALSE(flight.Visit(0.0, 0.0));
	EXPECT_EQ(flight.Stop, 0);
}

TEST(FlightTest, ThirdStopCompletesTheRoute)
{
	Flight flight;
	flight.Stage = 1;
	// Visit takes the stop's position from its caller, so the same point can be counted three
	// times. The third raises Stop to 3 and Stage to 3, after which further visits are refused.
	EXPECT_TRUE(flight.Visit(0.0, 0.0));
	EXPECT_TRUE(flight.Visit(0.0, 0.0));
	EXPECT_EQ(flight.Stage, 1);
	EXPECT_TRUE(flight.Visit(0.0, 0.0));
	EXPECT_EQ(flight.Stop, 3);
	EXPECT_EQ(flight.Stage, 3);
	EXPECT_FALSE(flight.Visit(0.0, 0.0));
}

TEST(FlightTest, RestoreAcceptsStopsInsideTheHarbour)
{
	struct Case
	{
		int Stop;
		double X, Y;
		int Stage;
	};
	// The positions include corners of the harbour, as its edges are valid. Stops 1 and 2 come
	// back in stage 2, and stop 3 in stage 3.
	const Case cases[] = {
		{0, 0.0, 0.0, 0},
		{0, 17000.0, 15000.0, 0},
		{1, -4000.0, 15000.0, 2},
		{2, 17000.0, -4500.0, 2},
		{3, 500.0, 700.0, 3},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.Stop);
		Flight flight = Airborne();
		ASSERT_TRUE(flight.Restore(c.Stop, c.X, c.Y));
		Flight expected;
		// Stop 0 gives a new flight at its default position, whatever position was passed. The
		// other stops keep theirs, while velocity and stored time return to their defaults.
		if (c.Stop != 0)
		{
			expected.X = c.X;
			expected.Y = c.Y;
			expected.Stop = c.Stop;
			expected.Stage = c.Stage;
		}
		ExpectSameFlight(flight, expected);
	}
}

TEST(FlightTest, RestoreRefusesAndKeepsTheFlight)
{
	struct Case
	{
		int Stop;
		double X, Y;
	};
	// The position is checked for stop 0 as well, although it is not used there: -4000.1 is
	// refused.
	const Case cases[] = {
		{4, 0.0, 0.0},     {-1, 0.0, 0.0},    {1, 17000.5, 0.0}, {1, Nan, 0.0},
		{2, 0.0, Inf},     {0, -4000.1, 0.0}, {3, 0.0, 15000.1}, {1, 0.0, -4500.1},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.Stop << " at " << c.X << ", " << c.Y);
		Flight flight = Airborne();
		const Flight before = flight;
		EXPECT_FALSE(flight.Restore(c.Stop, c.X, c.Y));
		ExpectSameFlight(flight, before);
	}
}
