#pragma once

#include "HarbourRelief.h"

#include <tuple>

// Every field of a relief, the craft's included, so that a test can state
// "nothing changed" or "read back equal" in one comparison.
inline auto ReliefFields(const Tervalon::Harbour::Relief& r)
{
	const Tervalon::Harbour::Flight& c = r.Craft;
	return std::make_tuple(c.Stage, c.Stop, c.X, c.Y, c.Z, c.VX, c.VY, c.VZ, c.Step, c.MaxFrame, c.MaxSteps,
						   c.Accumulator, c.Alpha, r.Route, r.Active, r.Navigator, r.Rescue, r.Phase, r.RouteIndex,
						   r.ShiftStage, r.ShiftTicks, r.Pending, r.PendingNavigator, r.Banked, r.BankedNavigator,
						   r.OrderPeriod, r.OrderCount, r.UnitId);
}
