/*
 * Runs relief missions: rescues, timed shifts and the credits they earn. BeginRescue puts the
 * craft on the pad, Fly moves it and counts shift ticks, and Handover accepts the expected stop
 * and adds to the pending credits. Once a timed stage runs out, flying and handovers are refused
 * until Extend opens the next stage or Settle banks the credits; a tow may settle earlier for a
 * share. Delivering the first rescue leads into a timed shift, while a festival rescue banks and
 * ends at once. Valid checks a whole state against these rules.
 */
#include "HarbourRelief.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tervalon::Harbour
{
namespace
{
constexpr double PadHeight = -450.0;
// Landed means within 80 units of the floor and nearly still.
constexpr double LandedHeight = 80.0;
constexpr double LandedGroundSpeed = 120.0;
constexpr double LandedClimbSpeed = 100.0;
// The storm pushes an unassisted helicopter sideways once it is off the pad.
constexpr double StormDrift = 0.12;
constexpr double PadLiftHeight = -449.0;
constexpr double ShiftHandoverRadius = 1500.0;
constexpr double RescueHandoverRadius = 650.0;
// A tow banks 40 percent, rounded to the nearest credit.
constexpr int64_t TowShare(int64_t credits)
{
	// Adding 2 before dividing by 5 rounds to nearest: 3 credits give 8 / 5 = 1 (from 1.2), 4 give
	// 10 / 5 = 2 (from 1.6).
	return (2 * credits + 2) / 5;
}

bool InRescuePhase(const Relief& r)
{
	return r.Phase == Relief::FirstRescue || r.Phase == Relief::FestivalRescue;
}

// A profile the game filled in by hand may hold any stage or route index;
// the tables are read only after these checks.
bool StageKnown(const Relief& r)
{
	return r.ShiftStage >= 0 && r.ShiftStage < static_cast<int32_t>(Relief::StageEnds.size());
}

bool RouteIndexKnown(const Relief& r)
{
	return r.RouteIndex >= 0 && static_cast<std::size_t>(r.RouteIndex) < r.Route.size();
}

int64_t StageEndTicks(int32_t stage)
{
	// The table is indexed unchecked, so callers must know the stage is valid. Widening first
	// keeps the product in 64 bits.
	return int64_t{Relief::StageEnds[static_cast<std::size_t>(stage)]} * Relief::TicksPerSecond;
}

bool TimeUp(const Relief& r)
{
	return StageKnown(r) && r.ShiftTicks >= StageEndTicks(r.ShiftStage);
}

bool ShiftTimeUp(const Relief& r)
{
	return r.Phase == Relief::TimedShift && TimeUp(r);
}

bool Landed(const Flight& craft)
{
	return craft.Z - PadHeight <= LandedHeight && std::hypot(craft.VX, craft.VY) <= LandedGroundSpeed &&
		   std::fabs(craft.VZ) <= LandedClimbSpeed;
}

// A rescue takes precedence over the route, whose index waits unchanged until the passenger is
// delivered. RouteIndex must already have been checked.
int ExpectedStop(const Relief& r)
{
	if (r.Rescue == Relief::PassengerWaiting)
	{
		return Relief::Moorings;
	}
	if (r.Rescue == Relief::PassengerAboard)
	{
		return Relief::Waterfront;
	}
	return r.Route[static_cast<std::size_t>(r.RouteIndex)];
}

void AdvanceRoute(Relief& r)
{
	r.RouteIndex = static_cast<int32_t>((static_cast<std::size_t>(r.RouteIndex) + 1) % r.Route.size());
}

// Matches what EndRelief leaves behind; PhaseValid asks this of an inactive relief.
bool Idle(const Relief& r)
{
	return r.RouteIndex == 0 && r.ShiftStage == 0 && r.ShiftTicks == 0 && r.Pending == 0 && r.PendingNavigator == 0 &&
		   r.Rescue == Relief::NoRescue && !r.Navigator;
}

void BankPending(Relief& r)
{
	r.Banked += r.Pending;
	r.BankedNavigator += r.PendingNavigator;
}

// Ends the running relief: its credits at risk and the shift fields go back
// to 0. The banked credits, the order count, the unit id and the route stay.
void EndRelief(Relief& r, int32_t phase)
{
	r.Navigator = false;
	r.Active = false;
	r.Pending = 0;
	r.PendingNavigator = 0;
	r.Phase = phase;
	r.RouteIndex = 0;
	r.ShiftStage = 0;
	r.ShiftTicks = 0;
	r.Rescue = Relief::NoRescue;
}

bool Within(double value, double low, double high)
{
	return low <= value && value <= high;
}

// A NaN makes these comparisons false, so a damaged craft is refused. The speed limits equal the
// full speeds Flight::Move steers towards.
bool CraftValid(const Flight& c)
{
	const Flight::Bounds& b = Flight::HarbourBounds;
	return Within(c.X, b.MinX, b.MaxX) && Within(c.Y, b.MinY, b.MaxY) && Within(c.Z, b.MinZ, b.MaxZ) &&
		   std::fabs(c.VX) <= 1800.0 && std::fabs(c.VY) <= 1800.0 && std::fabs(c.VZ) <= 580.0 &&
		   Within(c.Accumulator, 0.0, c.Step);
}

bool PhaseValid(const Relief& r)
{
	switch (r.Phase)
	{
	case Relief::RescueDone:
		return !r.Active && Idle(r);
	case Relief::TimedShift:
		return r.Active || Idle(r);
	case Relief::FirstRescue:
	// BeginRescue sets phase and passenger together, and a delivery ends both together, so one
	// without the other is invalid.
	case Relief::FestivalRescue:
		return r.Active && r.Rescue != Relief::NoRescue;
	default:
		return false;
	}
}
} // namespace

bool KeepsRouteRule(const std::vector<int>& route)
{
	if (route.size() < Relief::MinRouteStops || route.size() > Relief::MaxRouteStops)
	{
		return false;
	}
	for (std::size_t i = 0; i < route.size(); ++i)
	{
		// Wraps at the end, so a route whose last stop equals its first is refused too: flown in a
		// loop, it would repeat that stop.
		const int next = route[(i + 1) % route.size()];
		if (route[i] < Relief::Waterfront || route[i] > Relief::Moorings || route[i] == next)
		{
			return false;
		}
	}
	return true;
}

bool Relief::BeginRescue(bool festival)
{
	if (Active || !KeepsRouteRule(Route))
	{
		return false;
	}
	Active = true;
	Craft = Flight{};
	// Move does nothing unless Stage is 1.
	Craft.Stage = 1;
	Craft.X = 0.0;
	Craft.Y = 0.0;
	Craft.Z = PadHeight;
	Rescue = PassengerWaiting;
	Phase = festival ? FestivalRescue : FirstRescue;
	return true;
}

bool Relief::ReadyToBoard() const
{
	return Phase == TimedShift || Landed(Craft);
}

bool Relief::AtDecision() const
{
	return Active && ShiftTimeUp(*this);
}

bool Relief::RequestRescue()
{
	if (!Active || ShiftTimeUp(*this) || Rescue != NoRescue)
	{
		return false;
	}
	Rescue = PassengerWaiting;
	return true;
}

void Relief::Fly(double forward, double right, double up, double dt, bool hover)
{
	if (!Active || !StageKnown(*this) || ShiftTimeUp(*this))
	{
		return;
	}
	if (Rescue != NoRescue && !hover && Craft.Z > PadHeight + LandedHeight)
	{
		// Move clamps the sum to 1, so the drift adds nothing when the stick is already fully
		// right.
		right += StormDrift;
	}
	// On the pad and not climbing, sideways input is dropped so that the craft does not slide
	// along the ground.
	if (InRescuePhase(*this) && Craft.Z <= PadLiftHeight && up <= 0.0)
	{
		forward = 0.0;
		right = 0.0;
	}
	const int64_t stageEnd = StageEndTicks(ShiftStage);
	if (Phase == TimedShift && !std::isnan(dt))
	{
		// Cuts the frame to the time left in the stage: with 3 ticks left and a step of 1/120 s,
		// dt is at most 0.025 s. A NaN is left to Move, which ignores it.
		dt = std::min(dt, Craft.Step * static_cast<double>(stageEnd - ShiftTicks));
	}
	const int steps = Craft.Move(forward, right, dt, up, hover, Flight::HarbourBounds);
	// Rescue phases count ticks as well but do not cut dt, so this limit keeps ShiftTicks within
	// the stage there.
	ShiftTicks = static_cast<int32_t>(std::min(int64_t{ShiftTicks} + steps, stageEnd));
}

void Relief::RefreshOrder(int64_t unixSeconds)
{
	const int64_t period = unixSeconds / OrderPeriodSeconds;
	// Only a later period resets the count; a clock set back changes nothing.
	if (period > OrderPeriod)
	{
		OrderPeriod = period;
		OrderCount = 0;
	}
}

bool Relief::Handover(int stop, double stopX, double stopY, bool navigator, int64_t unixSeconds)
{
	if (!Active || !StageKnown(*this) || !RouteIndexKnown(*this) || ShiftTimeUp(*this))
	{
		return false;
	}
	// ExpectedStop indexes Route, so it may run only after the checks above.
	if (stop != ExpectedStop(*this) || navigator != Navigator)
	{
		return false;
	}
	if (InRescuePhase(*this) && !Landed(Craft))
	{
		return false;
	}
	if (!std::isfinite(stopX) || !std::isfinite(stopY))
	{
		return false;
	}
	const double radius = Phase == TimedShift ? ShiftHandoverRadius : RescueHandoverRadius;
	// Negated so that a NaN distance is refused as well.
	if (!(std::hypot(Craft.X - stopX, Craft.Y - stopY) <= radius))
	{
		return false;
	}
	// A pickup earns no credits and does not advance the route.
	if (Rescue == PassengerWaiting)
	{
		Rescue = PassengerAboard;
		return true;
	}
	const bool delivery = Rescue == PassengerAboard;
	const int32_t credit = DeliveryCredits[static_cast<std::size_t>(ShiftStage)] * (delivery ? 2 : 1);
	// Only a profile filled in by hand comes near this; keep the sum defined.
	if (Pending > std::numeric_limits<int32_t>::max() - credit ||
		(navigator && PendingNavigator > std::numeric_limits<int32_t>::max() - credit))
	{
		return false;
	}
	// No refusal follows this point, so a false result leaves the state untouched.
	if (delivery)
	{
		Rescue = NoRescue;
	}
	else
	{
		AdvanceRoute(*this);
	}
	Pending += credit;
	if (navigator)
	{
		PendingNavigator += credit;
	}
	RefreshOrder(unixSeconds);
	// Division truncates towards 0, so a small negative time would land in period 0; hence the
	// sign test. With a clock behind OrderPeriod the credits count but the order does not.
	if (unixSeconds >= 0 && unixSeconds / OrderPeriodSeconds == OrderPeriod)
	{
		++OrderCount;
	}
	if (Phase == FirstRescue)
	{
		Phase = TimedShift;
		// Delivering the first passenger to the Waterfront also serves a
		// Waterfront stop that is next on the route.
		if (Route[static_cast<std::size_t>(RouteIndex)] == stop)
		{
			AdvanceRoute(*this);
		}
	}
	else if (Phase == FestivalRescue)
	{
		// The craft stays where it landed until the next rescue begins.
		BankPending(*this);
		// Banking has to come first, because this clears Pending.
		EndRelief(*this, RescueDone);
	}
	return true;
}

bool Relief::Extend()
{
	if (!Active || !ShiftTimeUp(*this) || ShiftStage >= static_cast<int32_t>(StageEnds.size()) - 1)
	{
		return false;
	}
	// ShiftTicks is kept, since the stage ends are measured from the start of the shift.
	++ShiftStage;
	return true;
}

bool Relief::Settle(bool tow)
{
	if (!Active)
	{
		return false;
	}
	// A tow skips the time check and so also works during a rescue.
	if (tow)
	{
		Banked += TowShare(Pending);
		BankedNavigator += TowShare(PendingNavigator);
	}
	else
	{
		if (!ShiftTimeUp(*this))
		{
			return false;
		}
		BankPending(*this);
	}
	EndRelief(*this, TimedShift);
	// Returns the craft to stage 0, so it stays put until BeginRescue.
	Craft = Flight{};
	return true;
}

bool Valid(const Relief& r)
{
	if (!KeepsRouteRule(r.Route) || !RouteIndexKnown(r) || !StageKnown(r))
	{
		return false;
	}
	// Extend works only once a stage's end is reached, so fewer ticks than the previous end are
	// invalid.
	const int64_t stageStart = r.ShiftStage > 0 ? StageEndTicks(r.ShiftStage - 1) : 0;
	if (r.ShiftTicks < stageStart || r.ShiftTicks > StageEndTicks(r.ShiftStage))
	{
		return false;
	}
	// Handover adds a navigator's credit to both sums, so PendingNavigator is a part of Pending
	// and cannot exceed it.
	if (r.Pending < 0 || r.Pending > Relief::MaxPending || r.PendingNavigator < 0 || r.PendingNavigator > r.Pending)
	{
		return false;
	}
	if (r.Banked < 0 || r.Banked > Relief::MaxBanked || r.BankedNavigator < 0 || r.BankedNavigator > Relief::MaxBanked)
	{
		return false;
	}
	if (r.OrderPeriod < 0 || r.OrderCount < 0 || r.OrderCount > Relief::MaxOrderCount)
	{
		return false;
	}
	if (r.UnitId >= Relief::UnitIdLimit || !CraftValid(r.Craft))
	{
		return false;
	}
	if (r.Rescue < Relief::NoRescue || r.Rescue > Relief::PassengerAboard)
	{
		return false;
	}
	return PhaseValid(r);
}
} // namespace Tervalon::Harbour
