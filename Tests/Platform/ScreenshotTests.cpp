/*
 * Follows a screenshot request from the engine's global flag to the PNG on disk, with the real
 * renderer supplying the pixels. The fixture draws one frame of a black sky with a red canvas box,
 * so a single pixel tells whether the canvas is in the picture. Each test files a request, lets
 * Complete carry it out, and then looks at the file or the flag. The request is static state
 * shared by the tests, which is why TearDown resets it.
 */
#include "Engine/Screenshots.h"
#include "ImageUtils.h"
#include "Misc/FileHelper.h"
#include "PlatformInterface.h"
#include "PrivateFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Tervalon::Platform;

namespace
{
    constexpr int Width = 320;
    constexpr int Height = 180;

    // The real renderer behind the engine's screenshot request, in a private folder.
    class ScreenshotOfFrame : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE(Temporary.IsMade());
            Platform = CreateSdlPlatform();
            std::string error;
            ASSERT_TRUE(Platform->Start({Width, Height, true, "test"}, error)) << error;

            // Sky and horizon are both set to black, so outside the canvas box red is 0, the value
            // the test without UI expects.
            Scene.Environment.bSkyColor = true;
            Scene.Environment.SkyColor[0] = Scene.Environment.SkyColor[1] = Scene.Environment.SkyColor[2] = 0.0f;
            Scene.Environment.bHorizonColor = true;
            Scene.Environment.HorizonColor[0] = Scene.Environment.HorizonColor[1] = Scene.Environment.HorizonColor[2] = 0.0f;
            Scene.Camera.Forward[0] = 0, Scene.Camera.Forward[2] = 1; // up at the black sky
            Scene.Camera.Up[0] = -1, Scene.Camera.Up[2] = 0;
            FCanvasItem box;
            box.Kind = ECanvasItemKind::Rect;
            box.X = 10, box.Y = 20, box.W = 30, box.H = 40;
            // Green and blue are cleared while red keeps its default, which the first test reads
            // back as 255.
            box.Color[1] = box.Color[2] = 0;
            Canvas = {Width, Height, {box}};
            // A frame has to be drawn before Complete is called, since ReadFrame returns the last
            // composed frame.
            ASSERT_TRUE(Platform->GetRenderer()->RenderFrame(Scene, Canvas));
        }

        void TearDown() override
        {
            FScreenshotRequest::Reset();
            // The pointer is still null when SetUp stopped before creating the platform, and
            // TearDown runs in that case too.
            if (Platform)
                Platform->Shutdown();
        }

        // Serves the pending request and passes on its result. The callback picks the source of
        // the pixels: the composed frame when the request wants the UI, or the scene read without
        // the canvas.
        bool Complete()
        {
            return TervalonScreenshots::CompletePending([this](bool showUI, FImage& image) {
                IRenderer* renderer = Platform->GetRenderer();
                return showUI ? renderer->ReadFrame(image) : renderer->ReadSceneOnly(Scene, image);
            });
        }

        // The red canvas box's pixel in the written file, or -1 when it does not decode.
        int RedInBox(const std::filesystem::path& file, int& width, int& height) const
        {
            TArray<uint8> bytes, rgba;
            if (!FFileHelper::LoadFileToArray(bytes, *FString(file.string())) || !FImageUtils::DecodePNG(bytes, width, height, rgba))
                return -1;
            // Samples column 20 of row 30, inside the box that spans 10 to 40 across and 20 to 60
            // down. At a width of 320 that is byte (30 * 320 + 20) * 4, or 38480, the red one of
            // four.
            return rgba[(static_cast<size_t>(30) * static_cast<size_t>(width) + 20) * 4];
        }

        PrivateFolder Temporary;
        const std::filesystem::path& Folder = Temporary.Path();
        std::unique_ptr<IPlatform> Platform;
        FRenderScene Scene;
        FCanvasFrame Canvas;
    };
}

TEST_F(ScreenshotOfFrame, WritesAPngOfTheViewportWithTheCanvas)
{
    const std::filesystem::path file = Folder / "Shot.png";
    FScreenshotRequest::RequestScreenshot(FString(file.string()), true, false);
    ASSERT_TRUE(FScreenshotRequest::bIsScreenshotRequested);
    EXPECT_TRUE(Complete());
    EXPECT_FALSE(FScreenshotRequest::bIsScreenshotRequested);
    int width = 0, height = 0;
    EXPECT_EQ(RedInBox(file, width, height), 255);
    EXPECT_EQ(width, Width);
    EXPECT_EQ(height, Height);
    std::error_code error;
    // The folder must hold the screenshot and nothing else. If it cannot be listed, the count is 0
    // and the test fails as well.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder, error), {}), 1) << "no temporary file left behind";
}

TEST_F(ScreenshotOfFrame, WithoutUiTheCanvasIsLeftOut)
{
    const std::filesystem::path file = Folder / "Scene.png";
    FScreenshotRequest::RequestScreenshot(FString(file.string()), false, false);
    EXPECT_TRUE(Complete());
    int width = 0, height = 0;
    // A file that does not decode gives -1, so 0 proves both that the picture was written and that
    // the box is not in it.
    EXPECT_EQ(RedInBox(file, width, height), 0);
    EXPECT_EQ(width, Width);
}

TEST_F(ScreenshotOfFrame, AFailedWriteStillClearsTheRequest)
{
    // An ordinary file stands where the parent folder should be, so nothing can be written beneath
    // it.
    const std::filesystem::path blocker = Folder / "NotAFolder";
    ASSERT_TRUE(FFileHelper::SaveStringToFile(FString("x"), *FString(blocker.string())));
    FScreenshotRequest::RequestScreenshot(FString((blocker / "Shot.png").string()), true, false);
    EXPECT_FALSE(Complete());
    EXPECT_FALSE(FScreenshotRequest::bIsScreenshotRequested);
}
