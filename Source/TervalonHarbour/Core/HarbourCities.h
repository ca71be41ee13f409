#pragma once

#include "HarbourFlight.h"

namespace Tervalon::Harbour
{
// One sightseeing city as the level and the postcards know it.
struct CityFlight
{
	// Menu and panel title, UTF-8; the same in every language.
	const char* Title;
	// Prefix of the city's postcard file names.
	const char* Name;
	// Tag of the city's single view actor, which fixes the city origin and heading.
	const char* ViewTag;
	// Tag of every actor that belongs to the city's scene.
	const char* SceneryTag;
	// The photo point is (PhotoX, 0) in city coordinates, straight ahead of the start.
	double PhotoX;
	// Where the city flight may go, in city coordinates.
	Flight::Bounds Bounds;
};

// By city number: 0 London, 1 New York, 2 Tallinn.
extern const CityFlight CityFlights[3];

// A postcard counts within 75 m (7500 units) of the photo point, measured flat; height does not
// matter.
constexpr double PhotoRange = 7500.0;

// The flat distance from a city flight's position (X, Y) to the city's photo point, in units.
double PhotoDistance(const CityFlight& City, double X, double Y);

// True at or within the photo range; a position that is not a number is never within it.
bool WithinPhotoRange(const CityFlight& City, double X, double Y);
} // namespace Tervalon::Harbour
