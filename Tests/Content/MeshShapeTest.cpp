// Shapes the game relies on: where the cockpit parts sit on the camera, the cube's size,
// the helicopter's proportions and material slots.
#include "ContentReaders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace HarbourContent;

namespace
{
    // A failed read is recorded here without stopping the test, which then carries on with an
    // empty mesh. Counts over no triangles would pass by themselves, so this EXPECT is what makes
    // such a test fail.
    ObjMesh LoadMesh(const char* ObjectPath)
    {
        auto Mesh = ReadObj(FileForObjectPath(ObjectPath, ".obj"));
        EXPECT_TRUE(Mesh) << ObjectPath;
        return Mesh ? *Mesh : ObjMesh{};
    }

    bool HasSlot(const ObjMesh& Mesh, const std::string& Slot)
    {
        return std::find(Mesh.Slots.begin(), Mesh.Slots.end(), Slot) != Mesh.Slots.end();
    }

    // The mean of the three corners, each divided by 3 before it is added: X values 0, 30 and 60
    // give 0 + 10 + 20 = 30.
    Vec3 Centroid(const ObjTriangle& Tri)
    {
        Vec3 C{};
        for (const Vec3& P : Tri.Corners)
            for (int Axis = 0; Axis < 3; ++Axis)
                C[Axis] += P[Axis] / 3;
        return C;
    }

    // The windscreen opening as the eye sees it: camera-local corners at X 100.
    bool InsideWindscreen(const Vec3& P, double Margin)
    {
        // Points behind the eye or almost at it cannot cover the view, and stopping here keeps the
        // division by P[0] below away from zero and negative depths.
        if (P[0] <= 1)
            return false;
        // Slides the point along its line of sight to the plane X 100, where the opening is
        // measured: (50, 20, 10) lands at Y 40, Z 20.
        const double Y = P[1] * 100 / P[0];
        const double Z = P[2] * 100 / P[0];
        const double Top = 53, Bottom = -14;
        if (Z > Top - Margin || Z < Bottom + Margin)
            return false;
        // U runs from 0 at the top edge to 1 at the bottom, so the half width grows from 70 to 95.
        // At Z 19.5, U is 0.5 and the half width 82.5.
        const double U = (Z - Top) / (Bottom - Top);
        const double Half = 70 + (95 - 70) * U;
        return std::abs(Y) < Half - Margin;
    }
}

TEST(CockpitParts, CabinHasTheInstrumentCaseSlotTheConsoleMaterialGoesTo)
{
    EXPECT_TRUE(HasSlot(LoadMesh("/Game/Harbour/SM_HarbourCabin.SM_HarbourCabin"), "InstrumentCase"));
}

TEST(CockpitParts, NothingCoversTheWindscreenOpening)
{
    for (const char* Path : {"/Game/Harbour/SM_HarbourCabin.SM_HarbourCabin", "/Game/Harbour/SM_HarbourDialFaces.SM_HarbourDialFaces"})
    {
        const ObjMesh Mesh = LoadMesh(Path);
        // Each triangle is judged by its centroid. The margin of 2 shrinks the opening, so frame
        // pieces whose centre lies just inside the edge are not counted.
        const auto Covering = std::count_if(Mesh.Triangles.begin(), Mesh.Triangles.end(),
                                            [](const ObjTriangle& Tri) { return InsideWindscreen(Centroid(Tri), 2.0); });
        EXPECT_EQ(Covering, 0) << Path;
    }
}

TEST(CockpitParts, DialFacesSitBehindEachNeedleAroundItsPivot)
{
    const ObjMesh Dials = LoadMesh("/Game/Harbour/SM_HarbourDialFaces.SM_HarbourDialFaces");
    const double PivotX = 52.4 * 0.94;
    // Half the needle's thickness beyond the pivot: 49.256 + 0.282 = 49.538. The face has to fit
    // between this X and the panel at 53.
    const double NeedleBack = PivotX + 0.00564 * 100 / 2;
    const double NeedleLength = 0.04606 * 100;
    for (const double Side : {-1.0, 1.0})
    {
        SCOPED_TRACE(Side);
        const double PivotY = Side * 19 * 0.94, PivotZ = -22.7 * 0.94;
        // The box starts inside out so that the first corner replaces both ends. If no triangle
        // matches, Min stays far above Max.
        Vec3 Min{1e9, 1e9, 1e9}, Max{-1e9, -1e9, -1e9};
        for (const ObjTriangle& Tri : Dials.Triangles)
        {
            // The sign of the centroid's Y decides which dial a triangle belongs to, so the two
            // faces are measured separately although they share one slot.
            if (Tri.Slot != "DialFace" || (Centroid(Tri)[1] > 0) != (Side > 0))
                continue;
            for (const Vec3& P : Tri.Corners)
                for (int Axis = 0; Axis < 3; ++Axis)
                    Min[Axis] = std::min(Min[Axis], P[Axis]), Max[Axis] = std::max(Max[Axis], P[Axis]);
        }
        // The added 1 lets a perfectly flat face through, where both X values are equal, while the
        // untouched starting box still fails.
        ASSERT_LT(Min[0], Max[0] + 1) << "no dial face on this side";
        EXPECT_GT(Min[0], NeedleBack) << "the face must lie behind the needle, not through it";
        EXPECT_LT(Max[0], 53.0) << "and in front of the panel";
        EXPECT_NEAR((Min[1] + Max[1]) / 2, PivotY, 0.1);
        EXPECT_NEAR((Min[2] + Max[2]) / 2, PivotZ, 0.1);
        EXPECT_GT((Max[1] - Min[1]) / 2, NeedleLength) << "the needle must stay on its dial";
    }
}

TEST(CockpitParts, CubeIsOneHundredOnASideCentredOnItsPivot)
{
    const ObjMesh Cube = LoadMesh("/Engine/BasicShapes/Cube.Cube");
    for (int Axis = 0; Axis < 3; ++Axis)
    {
        EXPECT_DOUBLE_EQ(Cube.Min[Axis], -50.0);
        EXPECT_DOUBLE_EQ(Cube.Max[Axis], 50.0);
    }
}

TEST(Helicopter, AirframeIsAboutTwelveMetresWithBodyGlassAndTrimSlots)
{
    const ObjMesh Airframe = LoadMesh("/Game/Harbour/SM_HarbourUtility.SM_HarbourUtility");
    EXPECT_NEAR(Airframe.Max[0] - Airframe.Min[0], 1200, 100);
    for (const char* Slot : {"Body", "Glass", "Trim"})
        EXPECT_TRUE(HasSlot(Airframe, Slot)) << Slot;
    // The cockpit eye at (155, 0, 68) must be inside the cabin, under the roof.
    EXPECT_GT(Airframe.Max[0], 155 + 100);
    EXPECT_GT(Airframe.Max[2], 68);
}

TEST(Helicopter, MainRotorIsElevenMetresAcrossAndCentredOnItsSpinAxis)
{
    const ObjMesh Rotor = LoadMesh("/Game/Harbour/SM_HarbourMainRotor.SM_HarbourMainRotor");
    EXPECT_TRUE(HasSlot(Rotor, "Rotor"));
    for (int Axis = 0; Axis < 2; ++Axis)
    {
        EXPECT_NEAR(Rotor.Max[Axis] - Rotor.Min[Axis], 1100, 80);
        // Max + Min is twice the centre's offset, so a tolerance of 5 allows the hub to sit 2.5
        // off the axis.
        EXPECT_NEAR(Rotor.Max[Axis] + Rotor.Min[Axis], 0, 5) << "spinning about Z must not wobble";
    }
    EXPECT_LT(Rotor.Max[2] - Rotor.Min[2], 60);
}

TEST(Helicopter, CargoPodHangsBelowTheSkids)
{
    const ObjMesh Airframe = LoadMesh("/Game/Harbour/SM_HarbourUtility.SM_HarbourUtility");
    // Both meshes have their own origin, so 140 is taken from the pod's heights before comparing.
    // With an airframe bottom at -190, the pod's own bottom would have to be below -150.
    const ObjMesh Pod = LoadMesh("/Game/Harbour/SM_Tervalon_SlingCargoPod.SM_Tervalon_SlingCargoPod");
    // The pod's component hangs 140 below the airframe.
    EXPECT_LT(Pod.Min[2] - 140, Airframe.Min[2] - 100);
    EXPECT_LT(Pod.Max[2] - 140, Airframe.Max[2]);
}
