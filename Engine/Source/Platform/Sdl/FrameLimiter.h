#pragma once

#include <chrono>

namespace Tervalon::Platform
{
    // Holds a frame loop to a maximum rate by sleeping out the rest of each frame.
    // Deadlines follow a fixed schedule, so sleep overshoot does not pile up into a lower
    // rate; a frame that ran long starts a new schedule instead of rushing to catch up.
    class FrameLimiter
    {
    public:
        using Clock = std::chrono::steady_clock;

        // Call once per frame, after presenting. maxFps <= 0 means no cap.
        void WaitForNextFrame(double maxFps);

    private:
        Clock::time_point Deadline{};
        bool Started = false;
    };
}
