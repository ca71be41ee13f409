/*
 * Compares the CityFlights table with a second copy written out here, then checks rules that each
 * city must meet. The copy is deliberate repetition: a changed city has to be changed in both
 * places. Order counts too, because the photo range test takes London from index 0. The range test
 * works in units of which 100 make a metre.
 */
#include "HarbourCities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

using Tervalon::Harbour::CityFlight;
using Tervalon::Harbour::CityFlights;
using Tervalon::Harbour::Flight;
using Tervalon::Harbour::PhotoDistance;
using Tervalon::Harbour::WithinPhotoRange;

namespace
{
// The level's tags, the postcard prefixes and the flying boxes the cities were built for.
const CityFlight Cities[] = {
	{"London / Thames", "London", "LondonThamesView", "ThamesScenery", 36000.0,
		{-60000.0, 205000.0, -15000.0, 15000.0, -4500.0, 14500.0}},
	{"New York / Lower Manhattan", "NewYork", "ManhattanView", "ManhattanScenery", 26000.0,
		{-24000.0, 44000.0, -40000.0, 40000.0, -3000.0, 17000.0}},
	{"Tallinn / Old Town", "Tallinn", "TallinnView", "TallinnScenery", 32000.0,
		{-25000.0, 46000.0, -38000.0, 38000.0, -2500.0, 16000.0}},
};

// The box includes its faces, and a NaN coordinate fails the comparisons and counts as outside.
bool Inside(const Flight::Bounds& Box, double X, double Y, double Z)
{
	return Box.MinX <= X && X <= Box.MaxX && Box.MinY <= Y && Y <= Box.MaxY && Box.MinZ <= Z && Z <= Box.MaxZ;
}
} // namespace

TEST(CityTable, HoldsLondonNewYorkAndTallinnInThatOrder)
{
	// Fatal, because the loop below indexes both tables with the length of one.
	ASSERT_EQ(std::size(CityFlights), std::size(Cities));
	for (size_t City = 0; City < std::size(Cities); ++City)
	{
		const CityFlight& Actual = CityFlights[City];
		const CityFlight& Expected = Cities[City];
		EXPECT_STREQ(Actual.Title, Expected.Title) << City;
		EXPECT_STREQ(Actual.Name, Expected.Name) << City;
		EXPECT_STREQ(Actual.ViewTag, Expected.ViewTag) << City;
		EXPECT_STREQ(Actual.SceneryTag, Expected.SceneryTag) << City;
		EXPECT_EQ(Actual.PhotoX, Expected.PhotoX) << City;
		EXPECT_EQ(Actual.Bounds.MinX, Expected.Bounds.MinX) << City;
		EXPECT_EQ(Actual.Bounds.MaxX, Expected.Bounds.MaxX) << City;
		EXPECT_EQ(Actual.Bounds.MinY, Expected.Bounds.MinY) << City;
		EXPECT_EQ(Actual.Bounds.MaxY, Expected.Bounds.MaxY) << City;
		EXPECT_EQ(Actual.Bounds.MinZ, Expected.Bounds.MinZ) << City;
		EXPECT_EQ(Actual.Bounds.MaxZ, Expected.Bounds.MaxZ) << City;
	}
}

TEST(CityTable, StartAndPhotoPointLieInsideEachCity)
{
	for (const CityFlight& City : CityFlights)
	{
		// The origin stands for the start position, so moving a city's box must keep (0, 0, 0)
		// inside it.
		EXPECT_TRUE(Inside(City.Bounds, 0.0, 0.0, 0.0)) << City.Name;
		EXPECT_TRUE(Inside(City.Bounds, City.PhotoX, 0.0, 0.0)) << City.Name;
	}
}

TEST(CityTable, PostcardPrefixesAreLettersOnly)
{
	// The prefix starts every postcard file name; anything but letters could
	// change the folder or clash with the name's own separators.
	for (const CityFlight& City : CityFlights)
	{
		const std::string_view Name = City.Name;
		// An empty name has no wrong character and would pass the search below, so it needs its
		// own check.
		EXPECT_FALSE(Name.empty());
		EXPECT_EQ(Name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"), std::string_view::npos)
			<< Name;
	}
}

TEST(CityTable, PhotoRangeIsSeventyFiveMetresFlatAndRefusesNaN)
{
	const CityFlight& London = CityFlights[0];
	// The limit is 7500 and is itself within range. The offset 4500, 6000 is a 3-4-5 triangle of
	// exactly 7500, which shows that the distance is straight-line and not per axis.
	const struct
	{
		double X;
		double Y;
		bool Within;
	} Cases[] = {
		{London.PhotoX, 0.0, true},
		{London.PhotoX + 7500.0, 0.0, true},
		{London.PhotoX - 7500.1, 0.0, false},
		{London.PhotoX + 4500.0, 6000.0, true},
		{London.PhotoX + 4500.0, 6000.1, false},
		{std::nan(""), 0.0, false},
		{London.PhotoX, std::nan(""), false},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(WithinPhotoRange(London, Case.X, Case.Y), Case.Within) << Case.X << ", " << Case.Y;
	}
	EXPECT_DOUBLE_EQ(PhotoDistance(London, London.PhotoX + 3000.0, 4000.0), 5000.0);
}
