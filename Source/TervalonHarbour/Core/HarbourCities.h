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
} // namespace Tervalon::Harbour
