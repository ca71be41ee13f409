/*
 * Sends two-tone stereo streams through a peak limiter in buffers of varied sizes and compares the
 * output with the input. Limited makes a new limiter for each stream and returns as many samples
 * as it got, so the output lags by the latency and the input's tail never appears. Latency is
 * counted in frames and samples are interleaved, hence the doubling in the comparisons.
 */
#include "AudioBuffers.h"
#include "Audio/PeakLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

using Tervalon::Platform::PeakLimiter;

namespace
{
    constexpr int Rate = 48000;

    // Stereo frames of two tones whose sum swings up to level on the left, 0.8 of it on the right.
    std::vector<float> Tones(int frames, float level)
    {
        std::vector<float> stereo(static_cast<std::size_t>(frames) * 2);
        for (int i = 0; i < frames; ++i)
        {
            const double t = static_cast<double>(i) / Rate;
            // Each tone has half the amplitude, so the sum stays within ±1 and level is the bound
            // for the left channel.
            const double sum = 0.5 * std::sin(2 * std::numbers::pi * 440 * t) + 0.5 * std::sin(2 * std::numbers::pi * 587 * t + 1);
            stereo[static_cast<std::size_t>(i) * 2] = static_cast<float>(level * sum);
            stereo[static_cast<std::size_t>(i) * 2 + 1] = static_cast<float>(0.8 * level * sum);
        }
        return stereo;
    }

    // Runs the stream through a limiter in buffers of the given sizes, repeated.
    std::vector<float> Limited(std::vector<float> stereo, const std::vector<int>& bufferFrames)
    {
        // One limiter serves the whole stream, since its envelope and delay must carry over from
        // buffer to buffer.
        PeakLimiter limiter(Rate);
        ForEachBuffer(static_cast<int>(stereo.size() / 2), bufferFrames,
                      [&](int first, int count) { limiter.Process(stereo.data() + static_cast<std::size_t>(first) * 2, count); });
        return stereo;
    }

    // One round takes 1542 frames, so a stream of 48000 ends after 31 rounds and a partial one,
    // whose last buffer is cut from 480 to 157.
    const std::vector<int> OddBuffers = {1, 7, 33, 480, 1021};
}

TEST(PeakLimiter, AQuietStreamPassesBitForBitOnlyDelayed)
{
    const std::vector<float> in = Tones(Rate, 0.7f);
    const std::vector<float> out = Limited(in, OddBuffers);
    const std::size_t latency = static_cast<std::size_t>(PeakLimiter(Rate).LatencyFrames()) * 2;
    ASSERT_GT(latency, 0u);
    // The first samples out are the silence that the delay starts with.
    EXPECT_TRUE(std::all_of(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(latency), [](float s) { return s == 0.0f; }));
    EXPECT_EQ(std::memcmp(out.data() + latency, in.data(), (in.size() - latency) * sizeof(float)), 0);
}

TEST(PeakLimiter, LoudPeaksStayBelowFullScaleAndAreTurnedDownNotFlattened)
{
    const std::vector<float> out = Limited(Tones(Rate, 1.9f), {Rate});
    EXPECT_LT(Peak(out), PeakLimiter::CeilingLevel);
    EXPECT_GT(Peak(out), PeakLimiter::KneeLevel);
    // Starts at 2 because i - 2 is the same channel one frame earlier. Two equal neighbours above
    // the knee would mean a clipped peak.
    for (std::size_t i = 2; i < out.size(); ++i)
        ASSERT_FALSE(std::abs(out[i]) > PeakLimiter::KneeLevel && out[i] == out[i - 2]) << "a flat top at sample " << i;
}

TEST(PeakLimiter, ItsEnvelopeCarriesAcrossBuffersOfAnySize)
{
    std::vector<float> in = Tones(Rate / 2, 1.9f);
    const std::vector<float> quiet = Tones(Rate / 2, 0.3f);
    in.insert(in.end(), quiet.begin(), quiet.end());
    const std::vector<float> whole = Limited(in, {Rate});
    // The single-buffer run is the reference; the split runs must match it bit for bit.
    EXPECT_EQ(std::memcmp(Limited(in, OddBuffers).data(), whole.data(), whole.size() * sizeof(float)), 0);
    EXPECT_EQ(std::memcmp(Limited(in, {1}).data(), whole.data(), whole.size() * sizeof(float)), 0);
}

TEST(PeakLimiter, AfterALoudMomentTheQuietMixIsUntouchedAgain)
{
    std::vector<float> in = Tones(Rate / 4, 1.9f);
    const std::vector<float> quiet = Tones(5 * Rate / 2, 0.6f);
    in.insert(in.end(), quiet.begin(), quiet.end());
    const std::vector<float> out = Limited(in, OddBuffers);
    const std::size_t latency = static_cast<std::size_t>(PeakLimiter(Rate).LatencyFrames()) * 2;
    // The last second, from a second and a half after the loud moment, is past the release.
    const std::size_t from = in.size() - static_cast<std::size_t>(Rate) * 2;
    // The input is read one latency earlier, to line it up with the delayed output.
    EXPECT_EQ(std::memcmp(out.data() + from, in.data() + from - latency, (in.size() - from) * sizeof(float)), 0);
}
