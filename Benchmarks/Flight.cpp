#include "HarbourFlight.h"

#include <benchmark/benchmark.h>

using Tervalon::Harbour::Flight;

namespace
{
// One frame of flight at 60 frames per second: two fixed steps.
void FlightMoveOneFrame(benchmark::State& state)
{
	Flight flight;
	flight.Stage = 1;
	double forward = 1.0;
	for (auto _ : state)
	{
		benchmark::DoNotOptimize(flight.Move(forward, 0.3, 1.0 / 60.0, 0.2, false, Flight::HarbourBounds));
		forward = -forward;
	}
	benchmark::DoNotOptimize(flight.X);
}

// The longest frame one call accepts: twelve steps.
void FlightMoveLongFrame(benchmark::State& state)
{
	Flight flight;
	flight.Stage = 1;
	for (auto _ : state)
	{
		benchmark::DoNotOptimize(flight.Move(1.0, 1.0, 0.25, 1.0, true, Flight::HarbourBounds));
	}
	benchmark::DoNotOptimize(flight.X);
}
} // namespace

BENCHMARK(FlightMoveOneFrame);
BENCHMARK(FlightMoveLongFrame);
