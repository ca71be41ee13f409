// The level's actors the game looks up: one per stop and view tag, stops inside the harbour,
// city scenery hidden until a visit, and every mesh a component names present.
#include "ContentReaders.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <set>

using namespace HarbourContent;
using nlohmann::json;

namespace
{
    // Returns copies in file order. An actor that carries the tag twice is listed twice, so a test
    // that expects one match also catches a repeated tag.
    std::vector<json> ActorsTagged(const json& Level, const std::string& Tag)
    {
        std::vector<json> Found;
        // Indexing a const object needs the key to exist, which the fixture's set-up checks.
        for (const json& Actor : Level["actors"])
            for (const json& Each : Actor.value("tags", json::array()))
                if (Each == Tag)
                    Found.push_back(Actor);
        return Found;
    }

    std::vector<json> ActorsOfClass(const json& Level, const std::string& Class)
    {
        std::vector<json> Found;
        for (const json& Actor : Level["actors"])
            if (Actor.value("class", "") == Class)
                Found.push_back(Actor);
        return Found;
    }

    // An actor without a location counts as standing at the origin.
    Vec3 Location(const json& Actor)
    {
        const json L = Actor.value("location", json::array({0, 0, 0}));
        return {L[0].get<double>(), L[1].get<double>(), L[2].get<double>()};
    }

    // Height is left out, so distances are measured on the map.
    double Horizontal(const Vec3& A, const Vec3& B)
    {
        return std::hypot(A[0] - B[0], A[1] - B[1]);
    }
}

class HarbourLevel : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const auto Text = ReadText(ProjectDir() / "Content" / "Maps" / "Harbour.json");
        ASSERT_TRUE(Text);
        // With exceptions turned off, bad JSON gives a discarded value, which the is_object check
        // below refuses before "actors" is looked up.
        Level = json::parse(*Text, nullptr, false);
        ASSERT_TRUE(Level.is_object() && Level["actors"].is_array());
    }

    Vec3 Start() const
    {
        const auto Starts = ActorsOfClass(Level, "PlayerStart");
        // Falls back to the origin when there is no start; the first test is the one that reports
        // the missing actor.
        return Starts.empty() ? Vec3{} : Location(Starts.front());
    }

    // Static because the suite's set-up is static and runs before any fixture object exists; the
    // tests then share the parsed level.
    static json Level;
};

json HarbourLevel::Level;

TEST_F(HarbourLevel, HasOnePlayerStartOneSunAndOneSkyLight)
{
    EXPECT_EQ(ActorsOfClass(Level, "PlayerStart").size(), 1u);
    EXPECT_EQ(ActorsOfClass(Level, "DirectionalLight").size(), 1u);
    EXPECT_EQ(ActorsOfClass(Level, "SkyLight").size(), 1u);
}

TEST_F(HarbourLevel, EachStopTagNamesOneActorWellInsideTheHarbourBounds)
{
    const Vec3 Origin = Start();
    std::vector<Vec3> Stops;
    for (const char* Tag : {"HarbourStop0", "HarbourStop1", "HarbourStop2"})
    {
        SCOPED_TRACE(Tag);
        const auto Found = ActorsTagged(Level, Tag);
        ASSERT_EQ(Found.size(), 1u);
        const Vec3 P = Location(Found.front());
        // Measured from the player start. The margin of 1000 narrows the allowed range to
        // -3000..16000 in X and -3500..14000 in Y.
        const double X = P[0] - Origin[0], Y = P[1] - Origin[1];
        // The checkpoint restore refuses a stop outside -4000..17000 by -4500..15000.
        EXPECT_GT(X, -4000 + 1000);
        EXPECT_LT(X, 17000 - 1000);
        EXPECT_GT(Y, -4500 + 1000);
        EXPECT_LT(Y, 15000 - 1000);
        // The flight floor is 450 below the start and the skids hang about a metre below the
        // helicopter's root: a landing place higher than that would swallow the skids.
        EXPECT_LE(P[2], Origin[2] - 450 - 100);
        Stops.push_back(P);
    }
    // A stop counts within 1500 of it: the three must be told apart, and none may be the start.
    for (std::size_t A = 0; A < Stops.size(); ++A)
    {
        // 3000 is twice the radius at which a stop counts, so no position can be within reach of
        // two stops at once.
        EXPECT_GT(Horizontal(Stops[A], Origin), 3000) << A;
        // Starting at A + 1 compares each pair once and never a stop with itself.
        for (std::size_t B = A + 1; B < Stops.size(); ++B)
            EXPECT_GT(Horizontal(Stops[A], Stops[B]), 3000) << A << " " << B;
    }
}

TEST_F(HarbourLevel, PassengersWaitHiddenAtTheMoorings)
{
    const auto Moorings = ActorsTagged(Level, "HarbourStop2");
    ASSERT_EQ(Moorings.size(), 1u);
    const auto Passengers = ActorsTagged(Level, "HarbourPassenger");
    // Without this check the loop would pass on a level with no passengers.
    ASSERT_FALSE(Passengers.empty());
    for (const json& Passenger : Passengers)
    {
        // Uses the radius at which a stop counts, so the passengers are within reach of the stop
        // they belong to.
        EXPECT_LT(Horizontal(Location(Passenger), Location(Moorings.front())), 1500) << Passenger["name"];
        EXPECT_FALSE(Passenger.value("components", json::array()).empty()) << Passenger["name"];
    }
}

// Pairs the tag of a city's view actor with the tag of its scenery, as the parameter of the tests
// below.
struct CityTags
{
    const char* View;
    const char* Scenery;
};

// Inherits the level loading and Start, and adds one CityTags value per run.
class CityScene : public HarbourLevel, public testing::WithParamInterface<CityTags>
{
};

TEST_P(CityScene, HasOneViewActorAndSceneryHiddenUntilAVisit)
{
    const auto Views = ActorsTagged(Level, GetParam().View);
    ASSERT_EQ(Views.size(), 1u);
    const auto Scenery = ActorsTagged(Level, GetParam().Scenery);
    ASSERT_FALSE(Scenery.empty());
    for (const json& Actor : Scenery)
    {
        // A missing flag reads as false, so scenery must be marked hidden explicitly.
        EXPECT_TRUE(Actor.value("hidden", false)) << Actor["name"];
        EXPECT_FALSE(Actor.value("components", json::array()).empty()) << Actor["name"];
    }
    // Seen from the harbour nothing of the city may show: beyond the 20 km far plane and the city's own reach.
    EXPECT_GT(Horizontal(Location(Views.front()), Start()), 2'000'000 + 300'000);
}

// The last argument names each run after its view tag instead of a number. Such names must be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cities, CityScene, testing::Values(
    CityTags{"LondonThamesView", "ThamesScenery"},
    CityTags{"ManhattanView", "ManhattanScenery"},
    CityTags{"TallinnView", "TallinnScenery"}),
    [](const testing::TestParamInfo<CityTags>& Info) { return std::string(Info.param.View); });

TEST_F(HarbourLevel, CitiesAreOutOfSightOfEachOther)
{
    const char* Tags[] = {"LondonThamesView", "ManhattanView", "TallinnView"};
    for (int A = 0; A < 3; ++A)
        for (int B = A + 1; B < 3; ++B)
        {
            const auto First = ActorsTagged(Level, Tags[A]), Second = ActorsTagged(Level, Tags[B]);
            // Both lookups must give exactly one actor before front is used, as calling it on an
            // empty vector is undefined.
            ASSERT_EQ(First.size(), 1u);
            ASSERT_EQ(Second.size(), 1u);
            // The city reach of 300'000 is counted twice here, once for each end of the pair, on
            // top of the far plane.
            EXPECT_GT(Horizontal(Location(First.front()), Location(Second.front())), 2'000'000 + 600'000) << Tags[A] << " " << Tags[B];
        }
}

TEST_F(HarbourLevel, SightseeingSkyIsHiddenAndTheFerrySailsInNewYork)
{
    const auto Sky = ActorsTagged(Level, "SightseeingSky");
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(Sky.empty());
    for (const json& Actor : Sky)
        EXPECT_TRUE(Actor.value("hidden", false)) << Actor["name"];

    const auto Ferry = ActorsTagged(Level, "ManhattanPassengerFerry");
    const auto View = ActorsTagged(Level, "ManhattanView");
    ASSERT_EQ(Ferry.size(), 1u);
    ASSERT_EQ(View.size(), 1u);
    // At the scale where the 20 km far plane is 2'000'000, this keeps the ferry within 600 m of
    // the view actor.
    EXPECT_LT(Horizontal(Location(Ferry.front()), Location(View.front())), 60000);
}

TEST_F(HarbourLevel, EveryComponentMeshAndMaterialExists)
{
    std::set<std::string> Checked;
    for (const json& Actor : Level["actors"])
        for (const json& Component : Actor.value("components", json::array()))
        {
            if (Component.value("type", "") != "StaticMesh")
                continue;
            const std::string Mesh = Component.value("mesh", "");
            if (!Checked.insert(Mesh).second)
                continue;
            // A component with no mesh name ends up here with an empty path, which cannot be read,
            // and so fails as well.
            const auto Obj = ReadObj(FileForObjectPath(Mesh, ".obj"));
            ASSERT_TRUE(Obj) << Mesh;
            EXPECT_FALSE(Obj->Triangles.empty()) << Mesh;
            // Materials are optional: a component without any gives an empty object and no checks.
            const json Materials = Component.value("materials", json::object());
            for (const auto& [Slot, Material] : Materials.items())
                EXPECT_TRUE(std::filesystem::exists(FileForObjectPath(Material.get<std::string>(), ".material.json"))) << Material;
        }
    // Guards against a level with no static mesh components, where the loops would have checked
    // nothing.
    EXPECT_FALSE(Checked.empty());
}
