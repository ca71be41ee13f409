#include "Audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace Tervalon::Platform
{
    namespace
    {
        constexpr double LookAheadSeconds = 0.0015;
        constexpr double ReleaseSeconds = 0.1;
        // Closer to unity than this (a ten-thousandth of a decibel), a releasing gain is unity:
        // about a second after a loud moment the quiet mix is untouched again.
        constexpr double UnitySnap = 1e-5;

        // Unity up to the knee; above it the peak's level bends exponentially toward the
        // ceiling, with no kink at the knee.
        float GainFor(float peak)
        {
            constexpr float Room = PeakLimiter::CeilingLevel - PeakLimiter::KneeLevel;
            if (!(peak > PeakLimiter::KneeLevel))
                return 1.0f;
            const float bent = PeakLimiter::KneeLevel + Room * -std::expm1(-(peak - PeakLimiter::KneeLevel) / Room);
            return bent / peak;
        }
    }

    PeakLimiter::PeakLimiter(int rate)
        : Window(std::max(1, static_cast<int>(LookAheadSeconds * std::max(rate, 1)))),
          ReleaseStep(-std::expm1(-1.0 / (ReleaseSeconds * std::max(rate, 1)))),
          Delayed(static_cast<std::size_t>(Window) * 2, 0.0f),
          Minimum(static_cast<std::size_t>(Window)),
          Smoothing(static_cast<std::size_t>(Window), 1.0f),
          SmoothingSum(Window)
    {
    }

    void PeakLimiter::Process(float* stereo, int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            float* sample = stereo + static_cast<std::ptrdiff_t>(i) * 2;
            const float peak = std::max(std::abs(sample[0]), std::abs(sample[1]));
            const float gain = Smooth(Release(LowestGainAhead(GainFor(peak))));
            // The slot after the newest holds the oldest frame, the one leaving the delay now.
            const int oldest = Slot + 1 == Window ? 0 : Slot + 1;
            float* newestFrame = &Delayed[static_cast<std::size_t>(Slot) * 2];
            const float* oldestFrame = &Delayed[static_cast<std::size_t>(oldest) * 2];
            newestFrame[0] = sample[0];
            newestFrame[1] = sample[1];
            sample[0] = oldestFrame[0] * gain;
            sample[1] = oldestFrame[1] * gain;
            Slot = oldest;
            ++Frame;
        }
    }

    // The lowest gain any frame still in the look-ahead window needs.
    float PeakLimiter::LowestGainAhead(float gain)
    {
        // Entries hold rising gains from the oldest frame on; the first is the window's lowest.
        const auto at = [this](int nth) { return static_cast<std::size_t>((MinimumFirst + nth) % Window); };
        if (MinimumCount > 0 && Minimum[at(0)].Frame <= Frame - Window)
        {
            MinimumFirst = static_cast<int>(at(1));
            --MinimumCount;
        }
        while (MinimumCount > 0 && Minimum[at(MinimumCount - 1)].Gain >= gain)
            --MinimumCount;
        Minimum[at(MinimumCount)] = {gain, Frame};
        ++MinimumCount;
        return Minimum[at(0)].Gain;
    }

    // Falls at once, rises back slowly; never above what the window needs.
    float PeakLimiter::Release(float held)
    {
        if (held <= Envelope)
            Envelope = held;
        else
            Envelope += (held - Envelope) * ReleaseStep;
        if (held == 1.0f && Envelope > 1.0 - UnitySnap)
            Envelope = 1.0;
        return static_cast<float>(Envelope);
    }

    // The mean over the window turns each drop into a ramp that has arrived by the time the
    // peak leaves the delay line: every value averaged is at most the gain that peak needs.
    float PeakLimiter::Smooth(float released)
    {
        float& slot = Smoothing[static_cast<std::size_t>(Slot)];
        SmoothingBelowUnity += (released < 1.0f) - (slot < 1.0f);
        SmoothingSum += static_cast<double>(released) - slot;
        slot = released;
        if (SmoothingBelowUnity == 0)
        {
            SmoothingSum = Window;
            return 1.0f;
        }
        return static_cast<float>(SmoothingSum / Window);
    }
}
