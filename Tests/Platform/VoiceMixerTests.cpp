/*
 * Drives VoiceMixer the way a game and an audio device would: Submit hands over the complete list
 * of wanted voices, and Mix then writes interleaved stereo floats and moves each voice's cursor
 * on. A voice keeps its identity through its id, so submitting it again continues it, and leaving
 * it out fades it. The first tests use constant or ramp sounds whose output can be worked out by
 * hand. The last two play the game's own sounds to check the limiter, once on a loud mix and once
 * on a quiet one.
 */
#include "AudioBuffers.h"
#include "Audio/VoiceMixer.h"
#include "RouteStopSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <vector>

using namespace Tervalon::Platform;

namespace
{
    // At this rate a frame lasts one millisecond, so 0.07 seconds is frame 70.
    constexpr int Rate = 1000; // small rates keep the arithmetic readable

    // Sample storage for the views, alive for the whole test program like loaded sounds.
    PcmView Keep(std::vector<std::int16_t> samples, int channels, int rate)
    {
        // A deque does not move its existing elements when one is added at the end, so views
        // returned earlier stay valid.
        static std::deque<std::vector<std::int16_t>> storage;
        storage.push_back(std::move(samples));
        // The size counts samples over all channels, not frames: 50 stereo frames are 100 samples.
        return {storage.back().data(), storage.back().size(), channels, rate};
    }

    PcmView Constant(std::int16_t level, int frames, int rate = Rate)
    {
        return Keep(std::vector<std::int16_t>(static_cast<size_t>(frames), level), 1, rate);
    }

    SoundVoice Voice(std::uint64_t id, PcmView sound, float volume = 1, bool looping = false)
    {
        SoundVoice voice;
        voice.Id = id;
        voice.Sound = sound;
        voice.Volume = volume;
        voice.Looping = looping;
        return voice;
    }

    std::vector<float> Mix(VoiceMixer& mixer, int frames)
    {
        // Filled with a value that is not silence, so a sample Mix fails to write shows up as -9
        // and counts as audible.
        std::vector<float> out(static_cast<size_t>(frames) * 2, -9.0f);
        mixer.Mix(out.data(), frames);
        return out;
    }

    // The frames (not samples) of the left channel that carry sound.
    int AudibleFrames(const std::vector<float>& stereo)
    {
        int count = 0;
        for (size_t i = 0; i < stereo.size(); i += 2)
            count += stereo[i] != 0.0f ? 1 : 0;
        return count;
    }
}

TEST(VoiceMixer, ScalesByVolumeAndSpreadsMonoToBothChannels)
{
    // Full scale is 32768, so 16384 becomes 0.5, and the volume halves it to 0.25. Index 199 is
    // the right channel of the last frame.
    VoiceMixer mixer(Rate);
    mixer.Submit({Voice(1, Constant(16384, 500), 0.5f)});
    const std::vector<float> out = Mix(mixer, 100);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], 0.25f);
    EXPECT_FLOAT_EQ(out[199], 0.25f);
}

TEST(VoiceMixer, SumsVoicesAndKeepsALoudSumBelowFullScale)
{
    VoiceMixer mixer(Rate);
    // 16384 and 4096 give 0.5 + 0.125 = 0.625, which must pass unchanged. The second pair would
    // add up to about 1.83, so there the limiter has to step in.
    mixer.Submit({Voice(1, Constant(16384, 500)), Voice(2, Constant(4096, 500))});
    EXPECT_FLOAT_EQ(Mix(mixer, 10)[4], 0.625f);
    mixer.Submit({Voice(1, Constant(30000, 500)), Voice(2, Constant(30000, 500))});
    const float loud = Mix(mixer, 50)[40];
    EXPECT_LT(loud, PeakLimiter::CeilingLevel);
    EXPECT_GT(loud, 0.9f) << "turned down to just under full scale, not to the knee";
}

TEST(VoiceMixer, OneShotEndsAndLoopWraps)
{
    VoiceMixer mixer(Rate);
    // Each sound is 0.25 loud and 30 frames long. Frame 10 has both, hence 0.5; by frame 60 the
    // one-shot is over and the loop alone gives 0.25.
    mixer.Submit({Voice(1, Constant(8192, 30)), Voice(2, Constant(8192, 30), 1, true)});
    std::vector<float> out = Mix(mixer, 100);
    // Frames 30 to 99 hold only the loop.
    EXPECT_FLOAT_EQ(out[2 * 10], 0.5f);
    EXPECT_FLOAT_EQ(out[2 * 60], 0.25f);
    EXPECT_FLOAT_EQ(out[2 * 99], 0.25f);
}

TEST(VoiceMixer, PitchChangesHowFastTheSoundIsUsed)
{
    struct Case
    {
        float Pitch;
        int Audible;
    };
    // A pitch of 2 uses two source frames per output frame, so 40 frames last 20; a pitch of 0.5
    // stretches them to 80. The 200 mixed frames leave room for the longest case.
    for (const Case c : {Case{1.0f, 40}, Case{2.0f, 20}, Case{0.5f, 80}})
    {
        VoiceMixer mixer(Rate);
        SoundVoice voice = Voice(1, Constant(16384, 40));
        voice.Pitch = c.Pitch;
        mixer.Submit({voice});
        EXPECT_EQ(AudibleFrames(Mix(mixer, 200)), c.Audible) << "pitch " << c.Pitch;
    }
}

TEST(VoiceMixer, StartsWhereTheGameClockSaysAndFollowsLargeJumps)
{
    VoiceMixer mixer(Rate);
    SoundVoice voice = Voice(1, Constant(16384, 100));
    voice.PositionSeconds = 0.07; // 70 of the 100 frames already played
    mixer.Submit({voice});
    EXPECT_EQ(AudibleFrames(Mix(mixer, 100)), 30);

    VoiceMixer jumping(Rate);
    voice.PositionSeconds = 0;
    jumping.Submit({voice});
    Mix(jumping, 10);
    voice.PositionSeconds = 0.011; // within the drift allowance: the device keeps its cursor
    jumping.Submit({voice});
    // The cursor stood at frame 10 while the game said 11. Keeping the cursor leaves 90 frames;
    // following the game would leave 89.
    EXPECT_EQ(AudibleFrames(Mix(jumping, 200)), 90);
}

// The ramp makes the position audible: each frame has its own level, 20 steps above the one
// before. That is about 0.0006 of full scale, well over the tolerance of 0.0001, so being off by a
// single frame fails.
TEST(VoiceMixer, ALoopingVoiceFollowsAGameClockThatKeepsCounting)
{
    // The game's playback time of a loop keeps growing past the loop's length.
    std::vector<std::int16_t> ramp(1000);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<std::int16_t>(i * 20); // below the limiter's knee
    VoiceMixer mixer(Rate);
    SoundVoice voice = Voice(1, Keep(std::move(ramp), 1, Rate), 1, true);
    mixer.Submit({voice});
    Mix(mixer, 2500); // two and a half loops
    voice.PositionSeconds = 2.51; // the game a little ahead, counting on
    // After 2500 frames the cursor is at 500 in the loop, and 2.51 seconds wraps to 510. The
    // ten-frame difference is small enough to ignore, but only if the game's time is wrapped
    // before it is compared.
    mixer.Submit({voice});
    EXPECT_NEAR(Mix(mixer, 1)[0], 500 * 20 / 32768.0f, 1e-4f) << "kept its own cursor: no jump";

    voice.PositionSeconds = 3.9; // a real jump (a seek): 900 frames into the loop
    mixer.Submit({voice});
    EXPECT_NEAR(Mix(mixer, 1)[0], 900 * 20 / 32768.0f, 1e-4f);
}

TEST(VoiceMixer, AVoiceLeftOutFadesToSilenceQuickly)
{
    VoiceMixer mixer(48000);
    mixer.Submit({Voice(1, Constant(16384, 48000, 48000))});
    Mix(mixer, 480);
    // An empty list drops the voice. At 48000 Hz the 480 frames mixed next are ten milliseconds:
    // sound must still be there at the start, be lower halfway through and be gone at the end.
    mixer.Submit({});
    const std::vector<float> out = Mix(mixer, 480);
    EXPECT_GT(out[0], 0.0f);
    EXPECT_LT(out[2 * 240], 0.5f) << "fading";
    EXPECT_EQ(out[2 * 479], 0.0f) << "silent within ten milliseconds";
}

TEST(VoiceMixer, StereoKeepsItsChannels)
{
    VoiceMixer mixer(Rate);
    std::vector<std::int16_t> samples;
    for (int i = 0; i < 50; ++i)
        samples.insert(samples.end(), {16384, -8192});
    // Samples alternate left and right, so indices 4 and 5 are both channels of frame 2: 16384
    // gives 0.5 and -8192 gives -0.25.
    mixer.Submit({Voice(1, Keep(std::move(samples), 2, Rate))});
    const std::vector<float> out = Mix(mixer, 10);
    EXPECT_FLOAT_EQ(out[4], 0.5f);
    EXPECT_FLOAT_EQ(out[5], -0.25f);
}

TEST(VoiceMixer, PausedVoiceFallsSilentAndResumesWhereItWas)
{
    VoiceMixer mixer(48000);
    SoundVoice voice = Voice(1, Constant(16384, 4800, 48000));
    mixer.Submit({voice});
    Mix(mixer, 480);
    // A paused voice stays in the submitted list, unlike one that is dropped, and that is what
    // lets it continue from its cursor later.
    voice.Paused = true;
    mixer.Submit({voice});
    std::vector<float> out = Mix(mixer, 960);
    EXPECT_EQ(out[2 * 959], 0.0f);
    voice.Paused = false;
    mixer.Submit({voice});
    // 480 played, at most 240 more while fading out; the rest is still there.
    EXPECT_GE(AudibleFrames(Mix(mixer, 4800)), 4800 - 480 - 240);
}

TEST(VoiceMixer, IgnoresEmptyOrBrokenSounds)
{
    VoiceMixer mixer(Rate);
    // Three ways to be unplayable: a default view, a rate of zero and a channel count of zero.
    // Since Mix's buffer starts out non-zero, the count of 0 also shows that silence was written.
    mixer.Submit({Voice(1, PcmView{}), Voice(2, Constant(1000, 10, 0)), Voice(3, Keep({1000, 1000}, 0, Rate))});
    EXPECT_EQ(AudibleFrames(Mix(mixer, 20)), 0);
}

namespace
{
    constexpr int DeviceRate = 48000;

    // Mixes the given seconds in device buffers of changing, odd sizes.
    std::vector<float> MixInOddBuffers(VoiceMixer& mixer, double seconds)
    {
        const int frames = static_cast<int>(seconds * DeviceRate);
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        // The uneven sizes put buffer edges at irregular places, so anything the mixer failed to
        // carry from one call to the next would show. Frame offsets are doubled because each frame
        // holds two samples.
        ForEachBuffer(frames, {1024, 441, 17, 1023, 480},
                      [&](int first, int count) { mixer.Mix(out.data() + static_cast<size_t>(first) * 2, count); });
        return out;
    }

    // Samples (per channel) that hold the same loud value as the one before: clipping's mark.
    int FlatTopSamples(const std::vector<float>& stereo)
    {
        int count = 0;
        // Two samples back is the same channel's previous frame. Repeats at or below the knee are
        // ignored, since silence and steady quiet sound repeat too. One value held above the knee
        // for three frames counts as two.
        for (size_t i = 2; i < stereo.size(); ++i)
            count += std::abs(stereo[i]) > PeakLimiter::KneeLevel && stereo[i] == stereo[i - 2] ? 1 : 0;
        return count;
    }
}

TEST(VoiceMixer, TheSaveChimeOverACrewLineAtARouteStopNeverReachesFullScale)
{
    const RouteStopSounds sounds(HARBOUR_PROJECT_DIR);
    // AtTheStop dereferences all four sounds, so a failed load has to end the test here. The
    // voices point at samples owned by sounds, which is declared before the mixer and so outlives
    // it.
    ASSERT_TRUE(sounds.IsLoaded());
    VoiceMixer mixer(DeviceRate);
    mixer.Submit(sounds.AtTheStop());
    const std::vector<float> out = MixInOddBuffers(mixer, 1.5);
    const float peak = Peak(out);
    EXPECT_LT(peak, 1.0f);
    EXPECT_GT(peak, PeakLimiter::KneeLevel) << "the stop is loud enough to need the limiter";
    EXPECT_EQ(FlatTopSamples(out), 0);
}

TEST(VoiceMixer, AQuietMixOfTheGameSoundsComesOutBitIdentical)
{
    // Each voice alone passes untouched, so together they must be exactly their sum.
    const RouteStopSounds sounds(HARBOUR_PROJECT_DIR);
    ASSERT_TRUE(sounds.IsLoaded());
    const std::vector<SoundVoice> bed = sounds.InFlight();
    // Two voices need a single addition, so the order of summing cannot change the rounding; with
    // a third, a bitwise comparison could fail for that reason alone.
    ASSERT_EQ(bed.size(), 2u);
    // Each mix needs its own mixer, because cursors move on with every call. All three run through
    // the same buffer sizes from the start.
    VoiceMixer together(DeviceRate), first(DeviceRate), second(DeviceRate);
    together.Submit(bed);
    first.Submit({bed[0]});
    second.Submit({bed[1]});
    const std::vector<float> mixed = MixInOddBuffers(together, 2.0);
    std::vector<float> sum = MixInOddBuffers(first, 2.0);
    const std::vector<float> other = MixInOddBuffers(second, 2.0);
    for (size_t i = 0; i < sum.size(); ++i)
        sum[i] += other[i];
    // Comparing bytes is stricter than comparing floats: even a limiter gain a hair below 1 would
    // show.
    EXPECT_EQ(std::memcmp(mixed.data(), sum.data(), sum.size() * sizeof(float)), 0);
}
