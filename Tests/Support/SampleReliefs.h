#pragma once

#include "HarbourFiles.h"
#include "HarbourRelief.h"

#include <string>

// A shift in its first extension with a passenger aboard and the navigator on.
inline Tervalon::Harbour::Relief MidShift()
{
	using Tervalon::Harbour::Relief;
	Relief r;
	r.Active = true;
	r.Navigator = true;
	r.Route = {2, 0, 1, 0};
	r.RouteIndex = 2;
	r.ShiftStage = 1;
	r.ShiftTicks = 110000;
	r.Pending = 735;
	r.PendingNavigator = 300;
	r.Banked = 123456789012;
	r.BankedNavigator = 42;
	r.OrderPeriod = 20000;
	r.OrderCount = 7;
	r.Craft.Stage = 1;
	r.Craft.X = -3999.5;
	r.Craft.Y = 14999.25;
	r.Craft.Z = -450.0;
	r.Craft.VX = 0.1;
	r.Craft.VY = -1800.0;
	r.Craft.VZ = 1.0 / 3.0;
	r.Craft.Accumulator = 1.0 / 120.0;
	r.Rescue = Relief::PassengerAboard;
	r.UnitId = Relief::UnitIdLimit - 1;
	return r;
}

// A relief unlike any sample file, so that a refused load that wrongly touched it shows.
inline Tervalon::Harbour::Relief Sentinel()
{
	Tervalon::Harbour::Relief r;
	r.Route = {1, 2};
	r.Banked = 99;
	r.UnitId = 5;
	r.Craft.Alpha = 0.25;
	return r;
}

// A save's first line followed by the checksum line that belongs to it.
inline std::string WithCrc(const std::string& line)
{
	return line + std::to_string(Tervalon::Harbour::HarbourCrc32(line)) + "\n";
}
