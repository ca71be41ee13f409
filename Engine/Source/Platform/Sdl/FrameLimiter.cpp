/*
 * Holds a loop to a frame rate by sleeping until shortly before a deadline and then yielding until
 * it passes.
 */
#include "Sdl/FrameLimiter.h"

#include <cmath>
#include <thread>

namespace Tervalon::Platform
{
    namespace
    {
        // The OS wakes sleepers late by up to about a millisecond; the rest is a short spin.
        constexpr auto SpinMargin = std::chrono::microseconds(1500);
    }

    void FrameLimiter::WaitForNextFrame(double maxFps)
    {
        const Clock::time_point now = Clock::now();
        // Written as a negation so that NaN also counts as no cap.
        if (!(maxFps > 0) || !std::isfinite(maxFps))
        {
            Started = false;
            return;
        }
        const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / maxFps));
        // At 100 fps the period is 10 ms: a call 4 ms late keeps the schedule, one 12 ms late
        // restarts it from now.
        if (!Started || now > Deadline + period)
        {
            Started = true;
            Deadline = now;
        }
        if (Deadline - now > SpinMargin)
            std::this_thread::sleep_until(Deadline - SpinMargin);
        while (Clock::now() < Deadline)
            std::this_thread::yield();
        Deadline += period;
    }
}
