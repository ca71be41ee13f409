#pragma once

#include <cstdint>

namespace Tervalon::Harbour
{
// Fixed-step flight state of one helicopter. A plain value: modes copy it,
// change the copy and adopt it only once the change has been stored.
struct Flight
{
	// An axis-aligned box, relative to the same origin as the flight.
	struct Bounds
	{
		double MinX;
		double MaxX;
		double MinY;
		double MaxY;
		double MinZ;
		double MaxZ;
	};

	// The harbour's box, relative to the pawn's start point.
	static constexpr Bounds HarbourBounds{-4000.0, 17000.0, -4500.0, 15000.0, -450.0, 1800.0};

	// 0 not started, 1 flying, 2 paused or restored at a stop, 3 route complete.
	std::int32_t Stage = 0;
	std::int32_t Stop = 0;
	double X = 0.0;
	double Y = 0.0;
	double Z = 0.0;
	double VX = 0.0;
	double VY = 0.0;
	double VZ = 0.0;
	double Step = 1.0 / 120.0;
	double MaxFrame = 0.1;
	std::int32_t MaxSteps = 16;
	double Accumulator = 0.0;
	double Alpha = 0.0;

	// One frame of flight: runs whole steps and keeps the craft inside bounds.
	// Returns the number of steps run, 0 when none.
	int Move(double forward, double right, double dt, double up, bool hover, const Bounds& bounds);

	// Counts the next route stop when the craft is within 15 metres of (x, y).
	bool Visit(double x, double y);

	// Resets the flight and, for stop 1 to 3, places it at (x, y) with that
	// many stops counted. On false the flight is unchanged.
	bool Restore(int stop, double x, double y);
};
} // namespace Tervalon::Harbour
