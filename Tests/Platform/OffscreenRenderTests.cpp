/*
 * Draws small scenes and canvases offscreen with a real renderer, reads the composed frame back
 * and checks single pixels. A test fills Scene and Canvas, calls Draw, then samples with At for
 * frame positions or AtWorld for world points seen through the scene's camera. Scene, Canvas and
 * the cube are new for each test, but the video, fonts and renderer are shared by the suite, so
 * images the renderer has cached carry over from one test to the next.
 */
#include "OpenGL/GlRenderer.h"
#include "OpenGL/RenderMath.h"
#include "Sdl/SdlVideo.h"
#include "Text/Utf32.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Tervalon::Platform;

namespace
{
    constexpr int Width = 320;
    constexpr int Height = 180;

    // A 100-unit cube centred on its origin, one slot, outward normals.
    RenderMeshData CubeMesh()
    {
        RenderMeshData mesh;
        const float axes[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        for (const auto& n : axes)
        {
            // A face across X spans axes 1 and 2, one across Y spans 0 and 2, and one across Z
            // spans 0 and 1.
            const int a = n[0] != 0 ? 1 : 0, b = n[2] != 0 ? 1 : 2; // two axes across the face
            // Faces share no vertices, because each corner needs the normal of its own face. This
            // is the number of vertices so far: 0, 4, 8 and so on up to 20.
            const std::uint32_t first = static_cast<std::uint32_t>(mesh.Positions.size() / 3);
            for (auto [s, t] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
            {
                float p[3] = {n[0] * 50, n[1] * 50, n[2] * 50};
                p[a] = static_cast<float>(s) * 50;
                p[b] = static_cast<float>(t) * 50;
                mesh.Positions.insert(mesh.Positions.end(), {p[0], p[1], p[2]});
                mesh.Normals.insert(mesh.Normals.end(), {n[0], n[1], n[2]});
            }
            // The corners run in the same order whatever the sign of the normal, so the two faces
            // of an axis wind opposite ways seen from outside. The normals, not the winding, tell
            // which way a face looks.
            mesh.Indices.insert(mesh.Indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
        // One section takes in all 36 indices, six for each face, so a placed cube needs just one
        // material.
        mesh.Sections.push_back({0, static_cast<std::uint32_t>(mesh.Indices.size())});
        return mesh;
    }

    Mat4f Placed(float x, float y, float z, float scale = 1)
    {
        // The scale sits on the diagonal and the position in elements 12 to 14. Scale 4 at x =
        // 1500 puts the cube's X faces at 1300 and 1700.
        return {scale, 0, 0, 0, 0, scale, 0, 0, 0, 0, scale, 0, x, y, z, 1};
    }

    // Eye and target must differ. Right is built from the X and Y of forward alone, so a vertical
    // gaze gives it no direction; the tests that look straight down judge only canvas pixels drawn
    // over a full black rectangle.
    RenderCamera LookingAt(const Vec3f& eye, const Vec3f& target)
    {
        RenderCamera camera;
        camera.Location = eye;
        camera.Forward = Normalized({target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]});
        // Left-handed, Z up: right is up × forward.
        camera.Right = Normalized({-camera.Forward[1], camera.Forward[0], 0});
        const Vec3f& f = camera.Forward;
        const Vec3f& r = camera.Right;
        // Up is forward × right. For a gaze along +X, right is (0, 1, 0) and up comes out as (0,
        // 0, 1).
        camera.Up = {f[1] * r[2] - f[2] * r[1], f[2] * r[0] - f[0] * r[2], f[0] * r[1] - f[1] * r[0]};
        if (camera.Up[2] < 0)
            camera.Up = {-camera.Up[0], -camera.Up[1], -camera.Up[2]};
        return camera;
    }

    // One colour as stored in the frame, without alpha. Sum serves as a plain brightness from 0 to
    // 765.
    struct Pixel
    {
        int R, G, B;
        int Sum() const { return R + G + B; }
    };

    class OffscreenRender : public ::testing::Test
    {
    protected:
        static void SetUpTestSuite()
        {
            std::string error;
            // The video is opened first because the renderer needs its GL context. The suite keeps
            // raw pointers and owns them until TearDownTestSuite. If opening fails, the assertion
            // leaves this function with Renderer still null.
            Video = SdlVideo::Open({Width, Height, true, "test"}, error).release();
            ASSERT_NE(Video, nullptr) << error;
            Fonts = new FontStack(FontStack::LocateSystemFonts());
            Renderer = new GlRenderer(*Fonts);
            ASSERT_TRUE(Renderer->IsValid());
        }
        static void TearDownTestSuite()
        {
            // Deleted in reverse order of creation, so the renderer goes while its fonts and its
            // context still exist. After a failed start some of these are null, which delete
            // accepts.
            delete Renderer;
            delete Fonts;
            delete Video;
        }

        void SetUp() override
        {
            // Ends the test here when the suite's set-up stopped early, before Draw would use a
            // null renderer.
            ASSERT_NE(Renderer, nullptr);
            // Tests start dry, with a white sun and a weak ambient light, and change only what
            // they are about. Lighting fields not set here keep the defaults of RenderScene.
            Scene.Environment.HasWater = false;
            Scene.Lighting.HasSun = true;
            Scene.Lighting.SunDirection = {1, 0, 0};
            Scene.Lighting.SunColor = {1, 1, 1};
            Scene.Lighting.Ambient = {0.15f, 0.15f, 0.15f};
        }

        void AddCube(float x, float y, float z, RenderMaterial material, std::uint64_t owner = 1, float scale = 1)
        {
            // The scene holds a pointer to the fixture's Cube, not a mesh of its own. All cubes
            // share mesh id 1 and differ in matrix, material and owner; the owner is the number
            // that Render reports back for a mesh in view.
            Scene.Meshes.push_back({1, &Cube, Placed(x, y, z, scale), {material}, owner});
        }

        FramePixels Draw(float renderScale = 1)
        {
            LastSeen = Renderer->Render(Scene, Canvas, Width, Height, renderScale);
            FramePixels frame;
            // ASSERT cannot be used in a function that returns a value, so a failed read is
            // recorded and the test runs on.
            EXPECT_TRUE(Renderer->ReadComposedFrame(PixelOrder::Rgba, frame));
            return frame;
        }

        static Pixel At(const FramePixels& frame, float x, float y)
        {
            // A point off the frame reads the nearest edge pixel: x = 320 in a frame 320 wide
            // reads column 319. This keeps the offset below within the bytes.
            const int px = std::clamp(static_cast<int>(x), 0, frame.Width - 1), py = std::clamp(static_cast<int>(y), 0, frame.Height - 1);
            const std::uint8_t* p = frame.Bytes.data() + (static_cast<size_t>(py) * static_cast<size_t>(frame.Width) + static_cast<size_t>(px)) * 4;
            return {p[0], p[1], p[2]};
        }

        Pixel AtWorld(const FramePixels& frame, const Vec3f& world) const
        {
            // Projects through the camera as it is now, so sample a frame before moving the
            // camera. Depth is not checked: a point hidden behind something reads the colour of
            // what covers it, which is why tests pick points on visible faces.
            const auto point = ProjectToViewport(Scene.Camera, world, Width, Height);
            EXPECT_TRUE(point.has_value());
            // A point that cannot be projected gives -1 in each channel, which no real pixel
            // holds.
            return point ? At(frame, point->X, point->Y) : Pixel{-1, -1, -1};
        }

        static inline SdlVideo* Video = nullptr;
        static inline FontStack* Fonts = nullptr;
        static inline GlRenderer* Renderer = nullptr;
        RenderMeshData Cube = CubeMesh();
        RenderScene Scene;
        std::vector<CanvasItem> Canvas;
        std::vector<std::uint64_t> LastSeen;
    };

    RenderMaterial Grey()
    {
        RenderMaterial m;
        m.BaseColor = {0.5f, 0.5f, 0.5f};
        return m;
    }

    // Unlit and black, it shows no light of its own, so brightness found on it in the fog test
    // comes from the fog.
    RenderMaterial Black()
    {
        RenderMaterial m;
        m.BaseColor = {0, 0, 0};
        m.Unlit = true;
        return m;
    }
}

TEST_F(OffscreenRender, SunLitFaceIsBrighterThanShadowedFace)
{
    // From this corner the camera sees the -X and -Y faces at once, so one frame gives both
    // samples.
    Scene.Camera = LookingAt({-250, -250, 80}, {0, 0, 0});
    AddCube(0, 0, 0, Grey());
    const FramePixels frame = Draw();
    // The sun travels along +X, so the -X face takes it full on and the -Y face none.
    const Pixel lit = AtWorld(frame, {-50, 10, 0});
    const Pixel shadowed = AtWorld(frame, {10, -50, 0});
    EXPECT_GT(lit.Sum(), shadowed.Sum() + 150);
    EXPECT_GT(shadowed.Sum(), 0) << "the sky light still reaches the shadowed face";

    // Only the sun's colour changes, and the lit face is drawn again and compared with its earlier
    // value.
    Scene.Lighting.SunColor = {0.24f, 0.24f, 0.24f}; // a storm's dimmed sun
    const Pixel dimmed = AtWorld(Draw(), {-50, 10, 0});
    EXPECT_LT(dimmed.Sum(), lit.Sum() - 100);
}

TEST_F(OffscreenRender, FogThickensWithDistanceOnlyWhileVisible)
{
    Scene.Camera = LookingAt({0, 0, 0}, {1, 0, 0});
    Scene.Lighting.FogColor = {0.8f, 0.8f, 0.8f};
    // The samples below lie on the face nearest the camera, 50 times the scale in front of the
    // centre: 1500 - 200 = 1300, 6000 - 400 = 5600 and 30000 - 1500 = 28500. The sideways offsets
    // keep the nearer cubes from covering the farther ones.
    AddCube(1500, -600, 0, Black(), 1, 4);
    AddCube(6000, 0, 0, Black(), 2, 8);
    AddCube(30000, 5000, 0, Black(), 3, 30);
    Scene.Lighting.FogVisible = true;
    Scene.Lighting.FogDensity = 0.3f;
    Scene.Lighting.FogMaxOpacity = 1;
    Scene.Lighting.FogStartDistance = 200;
    const FramePixels fogged = Draw();
    const Pixel near = AtWorld(fogged, {1300, -600, 0});
    const Pixel middle = AtWorld(fogged, {5600, 0, 0});
    const Pixel far = AtWorld(fogged, {28500, 5000, 0});
    // The margin of 30 makes sure that a real step in fog is seen, not a rounding difference.
    EXPECT_LT(near.Sum() + 30, middle.Sum());
    EXPECT_LT(middle.Sum() + 30, far.Sum());

    Scene.Lighting.FogMaxOpacity = 0.3f;
    const Pixel capped = AtWorld(Draw(), {28500, 5000, 0});
    EXPECT_LT(capped.Sum() + 30, far.Sum());

    Scene.Lighting.FogVisible = false;
    const Pixel clear = AtWorld(Draw(), {28500, 5000, 0});
    // Exactly zero is right here, since a black unlit surface without fog has nothing to add.
    EXPECT_EQ(clear.Sum(), 0);
}

TEST_F(OffscreenRender, ColourGainScalesEachChannel)
{
    Scene.Camera = LookingAt({-250, -250, 80}, {0, 0, 0});
    AddCube(0, 0, 0, Grey());
    const Pixel plain = AtWorld(Draw(), {-50, 10, 0});
    Scene.Lighting.ColorGainEnabled = true;
    // Only red is turned down. Green and blue have a gain of 1 and may differ by one step of
    // rounding.
    Scene.Lighting.ColorGain = {0.25f, 1, 1, 1};
    const Pixel gained = AtWorld(Draw(), {-50, 10, 0});
    EXPECT_LT(gained.R, plain.R - 40);
    EXPECT_NEAR(gained.G, plain.G, 1);
    EXPECT_NEAR(gained.B, plain.B, 1);

    Scene.Lighting.ColorGainEnabled = false; // the gain counts only while its override is on
    EXPECT_NEAR(AtWorld(Draw(), {-50, 10, 0}).R, plain.R, 1);
}

TEST_F(OffscreenRender, ReportsOnlyMeshesInViewAsRendered)
{
    Scene.Camera = LookingAt({0, 0, 0}, {1, 0, 0});
    AddCube(1000, 0, 0, Grey(), 7);
    AddCube(-1000, 0, 0, Grey(), 8);   // behind
    AddCube(1000, 5000, 0, Grey(), 9); // far off to the right of a 90° view
    Draw();
    // The owner comes back, not the mesh id that the three cubes share. Cube 9 lies about 79° off
    // the line of sight, far beyond the 45° on each side of the view.
    EXPECT_EQ(LastSeen, std::vector<std::uint64_t>{7});
}

TEST_F(OffscreenRender, SkyAndWaterFillAnEmptyHarbour)
{
    // The gaze drops 100 over 1000, about 6° down, so the horizon lies a little above the middle.
    // A row near the top is then sky and one near the bottom is water.
    Scene.Camera = LookingAt({0, 0, 1000}, {1000, 0, 900});
    Scene.Environment.HasWater = true;
    const FramePixels frame = Draw();
    const Pixel sky = At(frame, Width / 2.0f, 5);
    const Pixel water = At(frame, Width / 2.0f, Height - 5);
    EXPECT_GT(sky.B, sky.R) << "a blue sky";
    EXPECT_GT(sky.Sum(), water.Sum()) << "the sea is darker than the sky above it";
    EXPECT_GT(water.Sum(), 0);
}

TEST_F(OffscreenRender, RenderScaleKeepsTheViewportSize)
{
    Scene.Camera = LookingAt({-250, -250, 80}, {0, 0, 0});
    AddCube(0, 0, 0, Grey());
    const Pixel full = AtWorld(Draw(1.0f), {-50, 10, 0});
    // The scene is drawn at half scale, yet the composed frame keeps its full size, so AtWorld's
    // projection still finds the same point. The tolerance of 12 leaves room for the coarser
    // image.
    const FramePixels half = Draw(0.5f);
    EXPECT_EQ(half.Width, Width);
    EXPECT_EQ(half.Height, Height);
    EXPECT_NEAR(AtWorld(half, {-50, 10, 0}).Sum(), full.Sum(), 12);
}

namespace
{
    CanvasItem Rect(float x, float y, float w, float h, Vec4f colour)
    {
        CanvasItem item;
        item.Type = CanvasItem::Kind::Rect;
        item.X = x, item.Y = y, item.W = w, item.H = h;
        item.Color = colour;
        return item;
    }
}

TEST_F(OffscreenRender, CanvasShowsLinearColoursAsSrgbAndBlends)
{
    Scene.Camera = LookingAt({0, 0, 0}, {0, 0, -1});
    Canvas.push_back(Rect(0, 0, Width, Height, {0, 0, 0, 1}));
    // Linear 0.5 is 188 of 255 in sRGB, and linear 0.2140 is 128.
    Canvas.push_back(Rect(10, 10, 20, 20, {0.5f, 0.2140f, 1, 1}));
    // Half-transparent white over black must read 128, so blending works on display values.
    // Blending in linear light and encoding afterwards would give 188.
    Canvas.push_back(Rect(40, 10, 20, 20, {1, 1, 1, 0.5f}));
    Canvas.push_back(Rect(70, 10, 0, 20, {1, 1, 1, 1})); // zero width draws nothing
    const FramePixels frame = Draw();
    const Pixel srgb = At(frame, 20, 20);
    EXPECT_NEAR(srgb.R, 188, 1);
    EXPECT_NEAR(srgb.G, 128, 1);
    EXPECT_EQ(srgb.B, 255);
    EXPECT_NEAR(At(frame, 50, 20).R, 128, 1);
    // Samples the very column where the zero-width rectangle starts; it must still show the black
    // beneath.
    EXPECT_EQ(At(frame, 70, 20).Sum(), 0);
}

TEST_F(OffscreenRender, CanvasLinesHaveTheirThickness)
{
    Scene.Camera = LookingAt({0, 0, 0}, {0, 0, -1});
    Canvas.push_back(Rect(0, 0, Width, Height, {0, 0, 0, 1}));
    CanvasItem line;
    line.Type = CanvasItem::Kind::Line;
    line.X = 20, line.Y = 100, line.X1 = 200, line.Y1 = 100;
    // The thickness is centred on the line: 6 around y = 100 covers 97 to 103. Rows 98 and 102 are
    // therefore white, while row 105 is black, as is x = 210, past the end at 200.
    line.Thickness = 6;
    Canvas.push_back(line);
    const FramePixels frame = Draw();
    EXPECT_EQ(At(frame, 100, 98).Sum(), 3 * 255);
    EXPECT_EQ(At(frame, 100, 102).Sum(), 3 * 255);
    EXPECT_EQ(At(frame, 100, 105).Sum(), 0);
    EXPECT_EQ(At(frame, 210, 100).Sum(), 0);
}

TEST_F(OffscreenRender, CanvasTextInksInsideItsMeasuredBox)
{
    Scene.Camera = LookingAt({0, 0, 0}, {0, 0, -1});
    Canvas.push_back(Rect(0, 0, Width, Height, {0, 0, 0, 1}));
    CanvasItem text;
    text.Type = CanvasItem::Kind::Text;
    text.Text = DecodeUtf8("Набережна 滨水区 ←✓");
    text.X = 10, text.Y = 40, text.Scale = 1.5f;
    Canvas.push_back(text);
    const FramePixels frame = Draw();
    // Measured with the same fonts and scale as the drawing, so the box can be held against the
    // ink.
    const TextExtent box = Fonts->Measure(text.Text, text.Scale);
    int inside = 0, outside = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
        {
            const bool lit = At(frame, static_cast<float>(x), static_cast<float>(y)).Sum() > 60;
            // The box has one pixel of slack on each side for soft glyph edges, and the threshold
            // of 60 above ignores very faint ones.
            const bool inBox = x >= 9 && x <= 11 + box.Width && y >= 39 && y <= 41 + box.Height;
            (inBox ? inside : outside) += lit ? 1 : 0;
        }
    // A least amount of ink is needed too, or a text that drew nothing would pass the check for
    // stray pixels.
    EXPECT_GT(inside, 300);
    EXPECT_EQ(outside, 0);
}

TEST_F(OffscreenRender, TextStillDrawsWhenTheGlyphAtlasFillsMidFrame)
{
    Scene.Camera = LookingAt({0, 0, 0}, {0, 0, -1});
    Canvas.push_back(Rect(0, 0, Width, Height, {0, 0, 0, 1}));
    // Far more large distinct ideographs than one atlas holds: the first line runs off to
    // the right; the second line's glyphs are packed only after the atlas started over.
    std::u32string text;
    for (char32_t c = 0x4E00; c < 0x4E00 + 700; ++c)
        text.push_back(c);
    // These three characters lie outside the range of 700 above, so they cannot have been packed
    // already by the first line.
    text += U"\n\u5B57\u6F22\u8A9E";
    CanvasItem item;
    item.Type = CanvasItem::Kind::Text;
    item.Text = text;
    item.X = 4, item.Y = 4, item.Scale = 2.5f;
    Canvas.push_back(item);
    const FramePixels frame = Draw();
    auto inkIn = [&](int x0, int y0, int x1, int y1) {
        int lit = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                lit += At(frame, static_cast<float>(x), static_cast<float>(y)).Sum() > 200 ? 1 : 0;
        return lit;
    };
    // The text starts at y = 4, so the second line begins one scaled line height below that. The
    // boxes checked allow 50 pixels of width for each glyph: one glyph in the first, three in the
    // second.
    const int line = static_cast<int>(Fonts->LineHeight() * 2.5f);
    EXPECT_GT(inkIn(4, 4, 54, 4 + line), 50) << "the first glyph, drawn before the atlas filled";
    EXPECT_GT(inkIn(4, 4 + line, 154, 4 + 2 * line), 150) << "the second line, drawn after it started over";
}

TEST_F(OffscreenRender, CanvasTexturesKeepTheirTexelsAndOrder)
{
    Scene.Camera = LookingAt({0, 0, 0}, {0, 0, -1});
    // Two rows of two RGBA texels, top row first: red, green, then blue and a white with zero
    // alpha. The canvas item takes a plain pointer, so the pixels must outlive the draws that use
    // it.
    static const std::uint8_t texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 0};
    CanvasItem image;
    image.Type = CanvasItem::Kind::Texture;
    image.TextureId = 42, image.TextureWidth = 2, image.TextureHeight = 2, image.TexturePixels = texels;
    // Each texel covers 50 by 50 pixels. The samples sit 5 pixels from the corners, well away from
    // the seams where filtering could mix neighbours.
    image.X = 0, image.Y = 0, image.W = 100, image.H = 100;
    // Items are drawn in list order, so the black must go in before the image. That also leaves
    // the image at the back of the list, where the later steps change it.
    Canvas.push_back(Rect(0, 0, Width, Height, {0, 0, 0, 1}));
    Canvas.push_back(image);
    FramePixels frame = Draw();
    EXPECT_GT(At(frame, 5, 5).R, 250);   // top left texel is red
    EXPECT_GT(At(frame, 95, 5).G, 250);  // top right green
    EXPECT_GT(At(frame, 5, 95).B, 250);  // bottom left blue
    EXPECT_EQ(At(frame, 95, 95).Sum(), 0) << "a transparent texel lets the black through";

    Canvas.back().Translucent = false;
    frame = Draw();
    EXPECT_EQ(At(frame, 95, 95).Sum(), 3 * 255) << "opaque drawing ignores the texel's alpha";

    static const std::uint8_t repainted[] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    Canvas.back().TexturePixels = repainted;
    // The pointer now leads to green texels, but the id and revision are unchanged, so the first
    // byte is still the old red. Whoever changes pixels under a known id must change the revision
    // as well.
    EXPECT_GT(Draw().Bytes[0], 250) << "same revision: the uploaded texels stay";
    Canvas.back().TextureRevision = 2;
    frame = Draw();
    EXPECT_EQ(At(frame, 5, 5).R, 0) << "a new revision uploads the new texels";
    EXPECT_GT(At(frame, 5, 5).G, 250);
}

TEST_F(OffscreenRender, ImagesTheHudStopsDrawingAreLetGo)
{
    // A postcard opened again and again arrives as a new texture each time.
    static const std::uint8_t texel[] = {255, 255, 255, 255};
    CanvasItem image;
    image.Type = CanvasItem::Kind::Texture;
    image.TextureWidth = image.TextureHeight = 1;
    image.TexturePixels = texel;
    image.W = image.H = 10;
    Canvas.push_back(image);
    // Draws 400 different ids, one in each frame, so a cache that let nothing go would end with at
    // least 400 images.
    for (std::uint64_t id = 1000; id < 1400; ++id)
    {
        Canvas.back().TextureId = id;
        Renderer->Render(Scene, Canvas, Width, Height, 1);
    }
    EXPECT_LE(Renderer->CachedImageCount(), 130u);
    // The image drawn last must still be held, so emptying the whole cache would not pass.
    EXPECT_GE(Renderer->CachedImageCount(), 1u);
}

TEST_F(OffscreenRender, WindowCaptureIsBgraTopRowFirst)
{
    Scene.Camera = LookingAt({0, 0, 0}, {0, 0, -1});
    Canvas.push_back(Rect(0, 0, Width, Height, {0, 0, 0, 1}));
    Canvas.push_back(Rect(0, 0, Width, 10, {1, 0, 0, 1}));
    Draw();
    FramePixels bgra;
    // Reads the same composed frame a second time, now in the other byte order. Red then comes as
    // 0, 0, 255, 255.
    ASSERT_TRUE(Renderer->ReadComposedFrame(PixelOrder::Bgra, bgra));
    ASSERT_EQ(bgra.Bytes.size(), static_cast<size_t>(Width * Height * 4));
    EXPECT_EQ(bgra.Bytes[0], 0);
    EXPECT_EQ(bgra.Bytes[1], 0);
    EXPECT_EQ(bgra.Bytes[2], 255);
    EXPECT_EQ(bgra.Bytes[3], 255);
    // The bottom row starts at byte 320 * 179 * 4 = 229120. Its red must be 0, as the red band
    // covers only the top ten rows; with the rows upside down it would be 255.
    const size_t lastRow = static_cast<size_t>(Width) * (Height - 1) * 4;
    EXPECT_EQ(bgra.Bytes[lastRow + 2], 0);
    EXPECT_EQ(bgra.Bytes[lastRow + 3], 255);
}

// The frame target stores display values; the copy to the window's back buffer must neither
// decode nor encode them again, or the window would look darker or paler than a capture.
TEST_F(OffscreenRender, WindowBackBufferShowsTheComposedFrameAsCaptured)
{
    Scene.Camera = LookingAt({-250, -250, 80}, {0, 0, 0});
    Scene.Environment.HasWater = true;
    AddCube(0, 0, 0, Grey());
    // Besides the sky, water and lit cube, a translucent rectangle brings blended values into the
    // comparison.
    Canvas.push_back(Rect(10, 10, 40, 20, {0.5f, 0.2140f, 1, 0.7f}));
    const FramePixels composed = Draw();
    Renderer->CopyToDefaultFramebuffer(Width, Height);
    std::vector<std::uint8_t> shown(static_cast<size_t>(Width) * Height * 4);
    // Reads must come from the window's own back buffer, so both the framebuffer and the buffer
    // are chosen here rather than left as the renderer's copy set them.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, shown.data());
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    int largest = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width * 4; x += 4)
            for (int channel = 0; channel < 3; ++channel)
            {
                // The back buffer reads bottom row first, the composed frame top row first.
                const int window = shown[static_cast<size_t>(Height - 1 - y) * Width * 4 + static_cast<size_t>(x + channel)];
                const int captured = composed.Bytes[static_cast<size_t>(y) * Width * 4 + static_cast<size_t>(x + channel)];
                largest = std::max(largest, std::abs(window - captured));
            }
    // One step of rounding is allowed. A second sRGB encoding would turn 128 into about 188, far
    // outside it.
    EXPECT_LE(largest, 1);
}
