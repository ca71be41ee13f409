#include "HarbourFlight.h"

#include <gtest/gtest.h>

using Tervalon::Harbour::Flight;

TEST(FlightTest, NewFlightIsAtRest)
{
	const Flight flight;
	EXPECT_EQ(flight.Stage, 0);
	EXPECT_EQ(flight.MaxSteps, 16);
}
