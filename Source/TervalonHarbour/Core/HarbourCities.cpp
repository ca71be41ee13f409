/*
 * Holds the fixed table of city flights and measures how far a flight is from its city's photo
 * point. The range test builds on the distance function, so both use the same flat measure.
 */
#include "HarbourCities.h"

#include <cmath>

namespace Tervalon::Harbour
{
const CityFlight CityFlights[3] = {
	{"London / Thames", "London", "LondonThamesView", "ThamesScenery", 36000.0,
		{-60000.0, 205000.0, -15000.0, 15000.0, -4500.0, 14500.0}},
	{"New York / Lower Manhattan", "NewYork", "ManhattanView", "ManhattanScenery", 26000.0,
		{-24000.0, 44000.0, -40000.0, 40000.0, -3000.0, 17000.0}},
	{"Tallinn / Old Town", "Tallinn", "TallinnView", "TallinnScenery", 32000.0,
		{-25000.0, 46000.0, -38000.0, 38000.0, -2500.0, 16000.0}},
};

double PhotoDistance(const CityFlight& City, double X, double Y)
{
	// The photo point has Y = 0, so Y itself is the offset on that axis.
	return std::hypot(X - City.PhotoX, Y);
}

bool WithinPhotoRange(const CityFlight& City, double X, double Y)
{
	return PhotoDistance(City, X, Y) <= PhotoRange;
}
} // namespace Tervalon::Harbour
