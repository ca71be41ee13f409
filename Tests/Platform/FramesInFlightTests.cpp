#include "OpenGL/FramesInFlight.h"
#include "Sdl/SdlVideo.h"

#include <gtest/gtest.h>

using namespace Tervalon::Platform;

// Offscreen nothing swaps, so only this bound keeps the driver from queueing every frame.
TEST(FramesInFlight, NeverMoreThanTwoFramesAreLeftUnfinished)
{
    std::string error;
    const auto video = SdlVideo::Open({64, 64, true, "test"}, error);
    ASSERT_NE(video, nullptr) << error;
    FramesInFlight inFlight;
    for (int frame = 1; frame <= 6; ++frame)
    {
        glClearColor(0.1f * static_cast<float>(frame), 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        inFlight.EndFrame();
        EXPECT_EQ(inFlight.Pending(), std::min<std::size_t>(static_cast<std::size_t>(frame), FramesInFlight::Limit)) << "after frame " << frame;
    }
}
