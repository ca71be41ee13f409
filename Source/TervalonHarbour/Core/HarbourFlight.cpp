#include "HarbourFlight.h"

#include <algorithm>
#include <cmath>

namespace Tervalon::Harbour
{
namespace
{
constexpr double DefaultStep = 1.0 / 120.0;
constexpr double DefaultMaxFrame = 0.1;
// Absorbs rounding so that a frame of exactly one step runs that step.
constexpr double StepTolerance = 1e-12;
constexpr double FullSpeed = 1800.0;
constexpr double FullClimb = 580.0;
constexpr double Response = 1.4;
constexpr double StopRadius = 1500.0;
constexpr int RouteStops = 3;

double StickAxis(double value)
{
	return std::isfinite(value) ? std::clamp(value, -1.0, 1.0) : 0.0;
}

double Confine(double value, double low, double high)
{
	if (value < low)
	{
		return low;
	}
	return value > high ? high : value;
}

double Approach(double velocity, double target, bool hover, double response)
{
	// With hover the velocity takes the target exactly: adding a gap times 1
	// can land a rounding error past the target.
	return hover ? target : velocity + (target - velocity) * response;
}
} // namespace

int Flight::Move(double forward, double right, double dt, double up, bool hover, const Bounds& bounds)
{
	if (Stage != 1 || !std::isfinite(dt))
	{
		return 0;
	}
	forward = StickAxis(forward);
	right = StickAxis(right);

	const double h = std::isfinite(Step) && Step > 1e-6 ? Step : DefaultStep;
	double a = std::isfinite(Accumulator) ? std::max(Accumulator, 0.0) : 0.0;
	if (dt > 0.0)
	{
		const double cap = std::isfinite(MaxFrame) && MaxFrame > 0.0 ? MaxFrame : DefaultMaxFrame;
		a += std::min(dt, cap);
	}
	Accumulator = a;

	int steps = 0;
	while (a + StepTolerance >= h)
	{
		a = std::max(a - h, 0.0);
		++steps;
		if (steps >= MaxSteps)
		{
			break;
		}
	}
	if (a >= h)
	{
		// The step limit stopped the count: drop the rest instead of jumping later.
		a = 0.0;
	}
	Accumulator = a;
	Alpha = std::clamp(a / h, 0.0, 1.0);
	if (steps == 0)
	{
		return 0;
	}

	const double targetVZ = StickAxis(up) * FullClimb;
	// Full deflection asks for full speed in any direction, diagonals included.
	const double scale = FullSpeed / std::max(std::hypot(forward, right), 1.0);
	const double targetVX = forward * scale;
	const double targetVY = right * scale;
	const double response = Step * Response;
	for (int i = 0; i < steps; ++i)
	{
		VX = Approach(VX, targetVX, hover, response);
		VY = Approach(VY, targetVY, hover, response);
		VZ = Approach(VZ, targetVZ, hover, response);
		X = Confine(X + Step * VX, bounds.MinX, bounds.MaxX);
		Y = Confine(Y + Step * VY, bounds.MinY, bounds.MaxY);
		Z = Confine(Z + Step * VZ, bounds.MinZ, bounds.MaxZ);
	}
	return steps;
}

bool Flight::Visit(double x, double y)
{
	if (!std::isfinite(x) || !std::isfinite(y) || Stage != 1)
	{
		return false;
	}
	// Written so that a NaN distance (a damaged position) never counts.
	if (!(std::hypot(x - X, y - Y) <= StopRadius))
	{
		return false;
	}
	++Stop;
	if (Stop == RouteStops)
	{
		Stage = 3;
	}
	return true;
}

bool Flight::Restore(int stop, double x, double y)
{
	const bool inside = std::isfinite(x) && std::isfinite(y) && x >= HarbourBounds.MinX && x <= HarbourBounds.MaxX &&
	                    y >= HarbourBounds.MinY && y <= HarbourBounds.MaxY;
	if (stop < 0 || stop > RouteStops || !inside)
	{
		return false;
	}
	*this = Flight{};
	if (stop != 0)
	{
		X = x;
		Y = y;
		Stop = stop;
		Stage = stop == RouteStops ? 3 : 2;
	}
	return true;
}
} // namespace Tervalon::Harbour
