// A tiny game on the real renderer, offscreen, the way -RenderOffscreen runs the game.
#include "Components/ExponentialHeightFogComponent.h"
#include "EngineMinimal.h"
#include "EngineSession.h"
#include "Engine/StaticMeshActor.h"
#include "Framework/Application/SlateApplication.h"
#include "PrivateFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

// The pawn the session spawns for the player, and the handle through which the tests change the
// view. It carries a camera at its root and a fog component, so a test can alter either one and
// capture again without touching the map.
UCLASS()
class APlatformTestPawn : public APawn
{
    GENERATED_BODY()

public:
    APlatformTestPawn() : APawn(FObjectInitializer::Get())
    {
        // The root has to exist before the camera and the fog are attached to it, because both
        // attach to whatever GetRootComponent returns at that moment.
        SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Origin")));
        Camera = CreateDefaultSubobject<UCameraComponent>(TEXT("Camera"));
        Camera->SetupAttachment(GetRootComponent());
        Mist = CreateDefaultSubobject<UExponentialHeightFogComponent>(TEXT("Mist"));
        Mist->SetupAttachment(GetRootComponent());
        // Hidden from the start, so the fog reaches only the test that turns it on. That test also
        // takes its clear picture while the fog is still hidden.
        Mist->SetVisibility(false);
    }

    UPROPERTY()
    TObjectPtr<UCameraComponent> Camera;
    UPROPERTY()
    TObjectPtr<UExponentialHeightFogComponent> Mist;
};

UCLASS()
class APlatformTestHud : public AHUD
{
    GENERATED_BODY()

public:
    virtual void DrawHUD() override
    {
        Super::DrawHUD();
        // An opaque pure red strip, 40 by 8 pixels in the top left corner. The capture test reads
        // it back as exactly 255, 0, 0 and uses it to tell the top row from the bottom one.
        DrawRect(FLinearColor(1, 0, 0, 1), 0, 0, 40, 8);
    }
};

UCLASS()
class APlatformTestGameMode : public AGameModeBase
{
    GENERATED_BODY()

public:
    APlatformTestGameMode() : AGameModeBase(FObjectInitializer::Get())
    {
        // DefaultEngine.ini, written in SetUp, names this game mode as the global default, and
        // these two classes bring the test pawn and the red strip into the session.
        DefaultPawnClass = APlatformTestPawn::StaticClass();
        HUDClass = APlatformTestHud::StaticClass();
    }
};

namespace
{
    // Must equal the -ResX and -ResY values passed in SetUp: Capture rejects a frame of another
    // size, and At uses Width as the length of a row.
    constexpr int Width = 320;
    constexpr int Height = 180;

    void Write(const std::filesystem::path& file, const std::string& text)
    {
        // An ofstream does not create folders, so the parents are made first. The stream is a
        // temporary that closes at the end of its statement, so the text is on disk before the
        // session looks for it.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // A grey box one metre across, its six faces with outward normals.
    const char* const BoxObj = R"(v -50 -50 -50
v -50 -50 50
v -50 50 50
v -50 50 -50
v 50 -50 -50
v 50 50 -50
v 50 50 50
v 50 -50 50
vn -1 0 0
vn 1 0 0
vn 0 -1 0
vn 0 1 0
vn 0 0 -1
vn 0 0 1
usemtl Paint
f 1//1 2//1 3//1 4//1
f 5//2 6//2 7//2 8//2
f 1//3 5//3 8//3 2//3
f 4//4 3//4 7//4 6//4
f 1//5 4//5 6//5 5//5
f 2//6 8//6 7//6 3//6
)";

    // The box at the origin seen from (-300, -300) at its height, the sun travelling +X,
    // so its -X face is lit and its -Y face in shade; a second box far behind the camera.
    class OffscreenSession : public ::testing::Test
    {
    protected:
        // Lays out a whole project in the private folder and only then starts the session on it. A
        // failed ASSERT here leaves SetUp early, and the test body is then skipped.
        void SetUp() override
        {
            ASSERT_TRUE(Temporary.IsMade());
            Write(Folder / "Config/DefaultEngine.ini",
                  "[/Script/EngineSettings.GameMapsSettings]\nGameDefaultMap=/Game/Maps/Box.Box\n"
                  "GlobalDefaultGameMode=/Script/TervalonPlatformTests.PlatformTestGameMode\n");
            Write(Folder / "Config/DefaultGame.ini", "[/Script/EngineSettings.GeneralProjectSettings]\nProjectVersion=1\n");
            Write(Folder / "Content/Test/SM_Box.obj", BoxObj);
            // The key Paint repeats the usemtl name in BoxObj; the two must stay the same for the
            // grey material to reach the box.
            Write(Folder / "Content/Test/SM_Box.mesh.json", R"({"materials": {"Paint": "/Game/Test/M_Grey.M_Grey"}})");
            Write(Folder / "Content/Test/M_Grey.material.json", R"({"baseColor": [0.5, 0.5, 0.5], "roughness": 1.0})");
            // The yaw of 45 degrees turns the view from (-300, -300) along the diagonal to the
            // origin, so the -X and -Y faces of the box are both in sight. The second box lies on
            // the same diagonal at (-3000, -3000), behind the viewer.
            Write(Folder / "Content/Maps/Box.json", R"({"environment": {"waterLevel": -100000},
                "actors": [
                {"class": "PlayerStart", "location": [-300, -300, 0], "rotation": [0, 45, 0]},
                {"class": "DirectionalLight", "rotation": [0, 0, 0], "components": [{"type": "DirectionalLight", "intensity": 10}]},
                {"class": "SkyLight", "components": [{"type": "SkyLight", "intensity": 1, "color": [1, 1, 1]}]},
                {"class": "StaticMeshActor", "name": "Box", "components": [{"type": "StaticMesh", "mesh": "/Game/Test/SM_Box.SM_Box"}]},
                {"class": "StaticMeshActor", "name": "Behind", "location": [-3000, -3000, 0],
                 "components": [{"type": "StaticMesh", "mesh": "/Game/Test/SM_Box.SM_Box"}]}
            ]})");
            // The fixed step makes game time per frame independent of the machine's speed, and the
            // saved files go into the private folder along with the project.
            ASSERT_TRUE(Session.Start({"-RenderOffscreen", "-ResX=320", "-ResY=180", "-FixedDeltaTime=0.02",
                                       "-ProjectDir=" + Folder.string(), "-SavedDir=" + (Folder / "Saved").string()}))
                << Session.GetError();
            // The cast gives null for a pawn of another class, so the check below also proves that
            // the game mode named in the ini file was used.
            Pawn = Cast<APlatformTestPawn>(Session.GetPawn());
            ASSERT_NE(Pawn, nullptr);
        }

        void TearDown() override
        {
            // GoogleTest runs TearDown even when an ASSERT in SetUp failed, so this call is also
            // reached when the session did not start.
            Session.Shutdown();
        }

        // Draws a frame and reads it back the way the clip recorder does.
        bool Capture()
        {
            // The tick comes first so that changes made since the last capture are in the picture.
            // Frame is overwritten by each successful read, so colours to compare later must be
            // copied out before.
            if (!Session.TickFrame())
                return false;
            FIntVector size;
            const auto window = GEngine->GameViewport->GetWindow();
            return window && FSlateApplication::Get().TakeScreenshot(window.ToSharedRef(), Frame, size) && size.X == Width && size.Y == Height;
        }

        // The captured colour where a world point lands on screen, by the controller's projection.
        FColor At(const FVector& world) const
        {
            // A failed EXPECT does not stop the function, so the clamp below keeps the index
            // inside Frame whatever the projection gave. It also means that a point off the screen
            // reads an edge pixel.
            FVector2D screen;
            EXPECT_TRUE(Session.GetPlayerController()->ProjectWorldLocationToScreen(world, screen));
            const int x = std::clamp(static_cast<int>(screen.X), 0, Width - 1), y = std::clamp(static_cast<int>(screen.Y), 0, Height - 1);
            // Rows follow one another from the top, so the pixel at (160, 90) is Frame[90 * 320 +
            // 160], which is 28960.
            return Frame[y * Width + x];
        }

        // The channels are widened to int before the addition, so white gives 765 instead of
        // wrapping at 256.
        static int Sum(const FColor& c) { return c.R + c.G + c.B; }

        // The order of these members matters: Folder refers into Temporary and must follow it, and
        // Session, declared later, is destroyed before the folder it runs in.
        PrivateFolder Temporary;
        const std::filesystem::path& Folder = Temporary.Path();
        FEngineSession Session;
        // Borrowed from the session, so it must not be used after Shutdown.
        APlatformTestPawn* Pawn = nullptr;
        TArray<FColor> Frame;
    };
}

TEST_F(OffscreenSession, TheSunLitFaceIsBrighterWhereTheControllerProjectsIt)
{
    ASSERT_TRUE(Capture());
    // The first point lies on the -X face and the second on the -Y face, each 10 units from the
    // middle of its face.
    const FColor lit = At(FVector(-50, 10, 0));
    const FColor shaded = At(FVector(10, -50, 0));
    EXPECT_GT(Sum(lit), Sum(shaded) + 150);
    // The sun travels along +X and misses the -Y face, so any brightness there comes from the sky
    // light.
    EXPECT_GT(Sum(shaded), 0);
    EXPECT_EQ(lit.R, lit.B) << "a grey box under a white sun";

    ADirectionalLight* sun = Cast<ADirectionalLight>(UGameplayStatics::GetActorOfClass(Pawn, ADirectionalLight::StaticClass()));
    ASSERT_NE(sun, nullptr);
    // The intensity drops from the map's 10 to 2.4. The colour in lit is a copy, so it survives
    // the next capture and serves as the reference.
    sun->FindComponentByClass<UDirectionalLightComponent>()->SetIntensity(2.4f);
    ASSERT_TRUE(Capture());
    EXPECT_LT(Sum(At(FVector(-50, 10, 0))), Sum(lit) - 100) << "a storm's dimmed sun darkens the scene";
}

TEST_F(OffscreenSession, CameraColourGainCountsOnlyWithItsOverride)
{
    ASSERT_TRUE(Capture());
    const FColor plain = At(FVector(-50, 10, 0));
    // First only the value is set and then only the flag, so each of the two later captures
    // differs from the one before by a single change.
    Pawn->Camera->PostProcessSettings.ColorGain = FVector4(0.25, 1.0, 1.0, 1.0);
    ASSERT_TRUE(Capture());
    EXPECT_NEAR(At(FVector(-50, 10, 0)).R, plain.R, 1) << "no override, no gain";
    Pawn->Camera->PostProcessSettings.bOverride_ColorGain = true;
    ASSERT_TRUE(Capture());
    const FColor gained = At(FVector(-50, 10, 0));
    // The gain is a quarter for red and 1 for green, so red has to fall clearly while green stays
    // within one step.
    EXPECT_LT(gained.R, plain.R - 40);
    EXPECT_NEAR(gained.G, plain.G, 1);
}

TEST_F(OffscreenSession, HeightFogDrawsOnlyWhileItsComponentIsVisible)
{
    // The fog is dense, may become fully opaque and begins at the camera, so it shows even over
    // the few metres to the box. It is set up while hidden, which leaves visibility as the only
    // difference between the two captures.
    Pawn->Mist->SetFogDensity(5.0f);
    Pawn->Mist->SetFogMaxOpacity(1.0f);
    Pawn->Mist->SetStartDistance(0.0f);
    Pawn->Mist->SetFogInscatteringColor(FLinearColor(0, 1, 0, 1));
    ASSERT_TRUE(Capture());
    const FColor clear = At(FVector(10, -50, 0));
    Pawn->Mist->SetVisibility(true);
    ASSERT_TRUE(Capture());
    const FColor misty = At(FVector(10, -50, 0));
    EXPECT_GT(misty.G, clear.G + 60);
    EXPECT_LT(misty.R, clear.R + 5) << "the fog has the mist's own colour";
}

TEST_F(OffscreenSession, WindowCaptureIsTheComposedFrameInBgraTopRowFirst)
{
    ASSERT_TRUE(Capture());
    // The HUD's red strip lies along the top rows.
    const FColor corner = Frame[0];
    EXPECT_EQ(corner.R, 255);
    EXPECT_EQ(corner.G, 0);
    EXPECT_EQ(corner.B, 0);
    // Reads the colours as raw memory, because named members would hide the byte order. The first
    // pixel is red, so the bytes must be 0, 0, 255, 255.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(Frame.GetData());
    EXPECT_EQ(bytes[0], 0) << "blue first";
    EXPECT_EQ(bytes[2], 255) << "red third";
    EXPECT_EQ(bytes[3], 255);
    // Index 179 * 320 is 57280, the first pixel of the last row. An upside-down picture would have
    // the red strip here.
    EXPECT_NE(Frame[(Height - 1) * Width].R, 255) << "the bottom row has no strip";
}

TEST_F(OffscreenSession, OnlyActorsInViewCountAsRecentlyRendered)
{
    ASSERT_TRUE(Capture());
    TArray<AActor*> actors;
    UGameplayStatics::GetAllActorsOfClass(Pawn, AStaticMeshActor::StaticClass(), actors);
    int checked = 0;
    for (AActor* actor : actors)
    {
        // Of the two mesh actors in the map only the one named Box stands before the camera; the
        // other must report false although it exists in the same world.
        const bool expected = actor->GetName() == FString("Box");
        EXPECT_EQ(actor->WasRecentlyRendered(0.2f), expected) << ToUtf8(actor->GetName());
        ++checked;
    }
    // An empty actor list would skip the loop and pass, so the count makes sure that both boxes
    // were checked.
    EXPECT_EQ(checked, 2);
}
