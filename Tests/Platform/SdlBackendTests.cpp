/*
 * Drives the platform through its public interfaces, offscreen and with a dummy sound driver, and
 * checks frames, text measures and start-up. The fixture starts a new platform for each test and
 * shuts it down afterwards. The SceneTranslation tests at the end need no platform: they call the
 * functions that turn engine meshes, scenes and canvases into the renderer's own types.
 */
#include "OpenGL/RenderFeedback.h"
#include "OpenGL/SceneTranslation.h"
#include "PlatformInterface.h"
#include "Text/GameFonts.h"
#include "Text/Utf32.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace Tervalon::Platform;

namespace
{
    // Two triangles facing -X (towards a camera at the origin looking along +X).
    struct Wall
    {
        FRenderVertex Vertices[4] = {
            {{1000, -300, -300}, {-1, 0, 0}, {0, 0}},
            {{1000, 300, -300}, {-1, 0, 0}, {1, 0}},
            {{1000, 300, 300}, {-1, 0, 0}, {1, 1}},
            {{1000, -300, 300}, {-1, 0, 0}, {0, 1}},
        };
        std::uint32_t Indices[6] = {0, 1, 2, 0, 2, 3};
        FRenderMesh Mesh;

        Wall()
        {
            Mesh.Id = 77;
            // Mesh points into this object's own arrays, so a copy of a Wall would still refer to
            // the first one's vertices and indices.
            Mesh.Vertices = Vertices;
            Mesh.VertexCount = 4;
            Mesh.Sections.push_back({Indices, 6});
            Mesh.BoundsCenter[0] = 1000;
            // The corners are 300 * √2, about 424, from the centre, so a radius of 450 takes in
            // the whole wall.
            Mesh.BoundsRadius = 450;
        }
    };

    // The draw keeps only a pointer to the mesh, which must outlive the scene. Unlit red without
    // green or blue lets a test tell the wall from a white canvas by the green channel.
    FRenderScene SceneWith(const FRenderMesh& mesh, float red)
    {
        FRenderScene scene;
        FRenderMeshDraw draw;
        draw.Mesh = &mesh;
        FRenderMaterial material;
        material.BaseColor[0] = red;
        material.BaseColor[1] = material.BaseColor[2] = 0;
        material.bUnlit = true;
        draw.Materials.push_back(material);
        scene.Draws.push_back(draw);
        return scene;
    }

    const std::uint8_t* PixelAt(const FImage& image, int x, int y)
    {
        return image.Rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(image.Width) + static_cast<size_t>(x)) * 4;
    }

    class SdlBackend : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            Platform = CreateSdlPlatform();
            std::string error;
            ASSERT_TRUE(Platform->Start({200, 100, true, "test"}, error)) << error;
            ASSERT_NE(Platform->GetRenderer(), nullptr);
        }
        void TearDown() override
        {
            // Runs after a failed Start as well, since a fatal failure in SetUp does not skip
            // TearDown.
            if (Platform)
                Platform->Shutdown();
        }

        std::unique_ptr<IPlatform> Platform;
        Wall TheWall;
    };
}

TEST_F(SdlBackend, RendersTheEngineSceneAndCanvasAtTheViewportSize)
{
    EXPECT_EQ(Platform->GetViewportWidth(), 200);
    EXPECT_EQ(Platform->GetViewportHeight(), 100);
    FCanvasFrame canvas{200, 100, {}};
    FCanvasItem rect;
    rect.Kind = ECanvasItemKind::Rect;
    rect.X = 0, rect.Y = 0, rect.W = 20, rect.H = 10;
    // Only green and blue are cleared; red and alpha keep the item's defaults, which the 255 below
    // relies on.
    rect.Color[1] = rect.Color[2] = 0; // red in the top-left corner
    canvas.Items.push_back(rect);
    ASSERT_TRUE(Platform->GetRenderer()->RenderFrame(SceneWith(TheWall.Mesh, 0.5f), canvas));
    FImage frame;
    ASSERT_TRUE(Platform->GetRenderer()->ReadFrame(frame));
    ASSERT_EQ(frame.Width, 200);
    ASSERT_EQ(frame.Height, 100);
    ASSERT_EQ(frame.Rgba.size(), 200u * 100u * 4u);
    EXPECT_EQ(PixelAt(frame, 5, 5)[0], 255);
    EXPECT_EQ(PixelAt(frame, 5, 5)[1], 0);
    // Linear 0.5 is 188 in sRGB.
    EXPECT_NEAR(PixelAt(frame, 100, 50)[0], 188, 1) << "the unlit wall fills the middle in sRGB";
    EXPECT_EQ(PixelAt(frame, 100, 50)[1], 0);
    Platform->Present();
}

TEST_F(SdlBackend, OffscreenHasNoDisplayToWaitFor)
{
    // Claiming vertical sync here would leave offscreen play running flat out.
    EXPECT_FALSE(Platform->HasDisplay());
    for (EVSync wanted : {EVSync::Adaptive, EVSync::On, EVSync::Off})
        EXPECT_EQ(Platform->SetVSync(wanted), EVSync::Off);
}

TEST_F(SdlBackend, TellsWhichDrawsWereInView)
{
    FRenderScene scene = SceneWith(TheWall.Mesh, 1.0f);
    FRenderMeshDraw behind = scene.Draws[0];
    // Element 12 is the X translation: the wall at 1000 lands at -2000.
    behind.World[12] = -3000; // moved behind the camera
    // The hidden draw goes first so that the visible one has index 1. The result must hold
    // positions in the scene's own draw list, not a count of what was drawn.
    scene.Draws.insert(scene.Draws.begin(), behind);
    ASSERT_TRUE(Platform->GetRenderer()->RenderFrame(scene, FCanvasFrame{200, 100, {}}));
    auto* feedback = dynamic_cast<IRenderFeedback*>(Platform->GetRenderer());
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(feedback->DrawsInView(), std::vector<std::size_t>{1});
}

TEST_F(SdlBackend, SceneOnlyLeavesTheComposedFrameForCapture)
{
    FCanvasFrame canvas{200, 100, {}};
    FCanvasItem rect;
    rect.Kind = ECanvasItemKind::Rect;
    rect.X = 90, rect.Y = 40, rect.W = 20, rect.H = 20; // white over the middle
    canvas.Items.push_back(rect);
    const FRenderScene scene = SceneWith(TheWall.Mesh, 1.0f);
    ASSERT_TRUE(Platform->GetRenderer()->RenderFrame(scene, canvas));
    FImage sceneOnly, composed;
    // This read stands between RenderFrame and ReadFrame on purpose: the frame read afterwards
    // must still be the one composed with the canvas.
    ASSERT_TRUE(Platform->GetRenderer()->ReadSceneOnly(scene, sceneOnly));
    ASSERT_TRUE(Platform->GetRenderer()->ReadFrame(composed));
    EXPECT_EQ(PixelAt(sceneOnly, 100, 50)[1], 0) << "no canvas on the scene-only read";
    EXPECT_EQ(PixelAt(composed, 100, 50)[1], 255) << "the capture still holds the canvas";
}

TEST_F(SdlBackend, MeasuresTextLikeTheRendererDrawsIt)
{
    ITextBackend* text = Platform->GetTextBackend();
    ASSERT_NE(text, nullptr);
    const FTextExtent at20 = text->Measure("Набережна 滨水区", 20);
    const FTextExtent at40 = text->Measure("Набережна 滨水区", 40);
    EXPECT_GT(at20.Width, 100.0f);
    // Twice the pixel size must give exactly twice the extent, so sizes scale one measure instead
    // of being hinted separately.
    EXPECT_FLOAT_EQ(at40.Width, at20.Width * 2);
    EXPECT_FLOAT_EQ(at40.Height, at20.Height * 2);
    EXPECT_FLOAT_EQ(CreateFreeTypeTextBackend()->Measure("Набережна 滨水区", 20).Width, at20.Width) << "headless measures the same";
}

TEST_F(SdlBackend, DummyAudioDriverStillTakesVoices)
{
    IAudioDevice* audio = Platform->GetAudioDevice();
    ASSERT_NE(audio, nullptr);
    static const std::int16_t samples[4] = {1000, 2000, 3000, 4000};
    FAudioVoice voice;
    voice.Id = 1;
    voice.Samples = samples;
    voice.SampleCount = 4;
    audio->Submit({voice});
    // An empty list follows the voice, to show that the device also takes an update without
    // voices.
    audio->Submit({});
}

TEST(SdlBackendWithoutSound, StartsSilentWhenNoAudioDeviceOpens)
{
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv, which may make the pointer from getenv invalid.
    const std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto platform = CreateSdlPlatform();
    std::string error;
    const bool started = platform->Start({64, 64, true, "test"}, error);
    // EXPECT, not ASSERT: leaving early would skip the shutdown and leave the false driver name
    // set for later tests.
    EXPECT_TRUE(started) << error;
    EXPECT_EQ(platform->GetAudioDevice(), nullptr);
    EXPECT_NE(platform->GetRenderer(), nullptr);
    platform->Shutdown();
    // A variable that was unset is removed again, since an empty value is not the same as none.
    if (previous)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

TEST(SceneTranslation, DropsIndicesPastTheVerticesAndPartialTriangles)
{
    const FRenderVertex vertices[3] = {};
    // Index 9 is past the three vertices, and 8 is not a multiple of 3. Six indices must remain,
    // two whole triangles.
    const std::uint32_t indices[8] = {0, 1, 2, 0, 9, 1, 2, 1};
    FRenderMesh mesh;
    mesh.Vertices = vertices;
    mesh.VertexCount = 3;
    mesh.Sections.push_back({indices, 8});
    // A section without indices stays in the list with a count of 0, whatever count it claimed, so
    // the section count still matches the mesh's.
    mesh.Sections.push_back({nullptr, 5});
    const RenderMeshData data = TranslateMesh(mesh);
    ASSERT_EQ(data.Sections.size(), 2u);
    EXPECT_EQ(data.Sections[0].IndexCount, 6u);
    EXPECT_EQ(data.Sections[1].IndexCount, 0u);
    EXPECT_EQ(data.Indices.size(), 6u);
}

TEST(SceneTranslation, MapsLightToTheRendererScale)
{
    FRenderScene scene;
    scene.Lighting.bHasSun = true;
    scene.Lighting.SunIntensity = 2.4f; // a storm's 0.24 of daylight
    scene.Lighting.bHasSky = true;
    scene.Lighting.SkyIntensity = 1;
    scene.Lighting.SkyColor[0] = 0.5f;
    // One channel away from 1 is enough to switch the gain on. Back at 1 further down, it is
    // reported as off.
    scene.Camera.ColorGain[0] = 0.66f;
    const RenderScene out = TranslateScene(scene, 0);
    // The engine's intensity is divided by ten: 2.4 becomes 0.24.
    EXPECT_FLOAT_EQ(out.Lighting.SunColor[0], 0.24f);
    EXPECT_FLOAT_EQ(out.Lighting.Ambient[0], 0.5f * SkyAmbientScale);
    EXPECT_TRUE(out.Lighting.ColorGainEnabled);
    EXPECT_FLOAT_EQ(out.Lighting.ColorGain[0], 0.66f);

    scene.Camera.ColorGain[0] = 1;
    scene.Lighting.bHasSky = false;
    const RenderScene plain = TranslateScene(scene, 0);
    EXPECT_FALSE(plain.Lighting.ColorGainEnabled);
    // Without a sky the ambient light drops to a fixed floor.
    EXPECT_FLOAT_EQ(plain.Lighting.Ambient[1], AmbientFloor);
}

TEST(SceneTranslation, CanvasLinesEndWhereTheEngineSays)
{
    FCanvasFrame canvas;
    FCanvasItem line;
    line.Kind = ECanvasItemKind::Line;
    // For a line, W and H hold the end point, not a size: X1 must be 30, not 1 + 30.
    line.X = 1, line.Y = 2, line.W = 30, line.H = 40;
    FCanvasItem text;
    text.Kind = ECanvasItemKind::Text;
    text.Text = "Ranta";
    text.PixelSize = 30;
    canvas.Items = {line, text};
    const std::vector<CanvasItem> out = TranslateCanvas(canvas, 20);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].X1, 30);
    EXPECT_EQ(out[0].Y1, 40);
    // Scale is the wanted pixel size over the base size passed in: 30 / 20 = 1.5.
    EXPECT_FLOAT_EQ(out[1].Scale, 1.5f);
    EXPECT_EQ(out[1].Text, U"Ranta");
}
