/*
 * Feeds a VoiceMixer short synthetic sounds and checks the interleaved stereo floats it writes,
 * without an audio device. The helpers build a sound view, wrap it in a voice and render a number
 * of frames. Each test then submits the current set of voices before mixing, and often submits a
 * changed set to the same mixer to see how a voice already playing reacts. A voice is matched
 * between submissions by its id, so reusing an id continues that voice, while a new mixer starts
 * with no playback state.
 */
#include "Audio/VoiceMixer.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

using namespace Tervalon::Platform;

namespace
{
    // At this rate one frame lasts one millisecond, so 0.07 seconds is frame 70.
    constexpr int Rate = 1000; // small rates keep the arithmetic readable

    // Sample storage for the views, alive for the whole test program like loaded sounds.
    PcmView Keep(std::vector<std::int16_t> samples, int channels, int rate)
    {
        static std::deque<std::vector<std::int16_t>> storage;
        storage.push_back(std::move(samples));
        // The size passed on counts samples, not frames: 50 stereo frames give 100.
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
        // The filler lies outside the clipped range of -1 to 1, so a sample the mixer leaves
        // unwritten counts as audible instead of passing for silence.
        std::vector<float> out(static_cast<size_t>(frames) * 2, -9.0f);
        mixer.Mix(out.data(), frames);
        return out;
    }

    // The frames (not samples) of the left channel that carry sound.
    int AudibleFrames(const std::vector<float>& stereo)
    {
        int count = 0;
        // The test for sound is an exact comparison with zero, so it suits constant levels; a
        // ramp's own zero sample would be missed.
        for (size_t i = 0; i < stereo.size(); i += 2)
            count += stereo[i] != 0.0f ? 1 : 0;
        return count;
    }
}

TEST(VoiceMixer, ScalesByVolumeAndSpreadsMonoToBothChannels)
{
    VoiceMixer mixer(Rate);
    mixer.Submit({Voice(1, Constant(16384, 500), 0.5f)});
    const std::vector<float> out = Mix(mixer, 100);
    // 16384 / 32768 is 0.5, halved by the volume to 0.25.
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], 0.25f);
    EXPECT_FLOAT_EQ(out[199], 0.25f);
}

TEST(VoiceMixer, SumsVoicesAndClipsTheSum)
{
    VoiceMixer mixer(Rate);
    mixer.Submit({Voice(1, Constant(16384, 500)), Voice(2, Constant(8192, 500))});
    EXPECT_FLOAT_EQ(Mix(mixer, 10)[4], 0.75f);
    // Each voice is about 0.92, so the unclipped sum would be about 1.83.
    mixer.Submit({Voice(1, Constant(30000, 500)), Voice(2, Constant(30000, 500))});
    EXPECT_FLOAT_EQ(Mix(mixer, 50)[40], 1.0f);
}

TEST(VoiceMixer, OneShotEndsAndLoopWraps)
{
    VoiceMixer mixer(Rate);
    mixer.Submit({Voice(1, Constant(16384, 30)), Voice(2, Constant(16384, 30), 1, true)});
    std::vector<float> out = Mix(mixer, 100);
    // Frames 30 to 99 hold only the loop.
    EXPECT_FLOAT_EQ(out[2 * 10], 1.0f);
    // Frame 60 is where the 30-frame loop begins its third pass.
    EXPECT_FLOAT_EQ(out[2 * 60], 0.5f);
    EXPECT_FLOAT_EQ(out[2 * 99], 0.5f);
}

TEST(VoiceMixer, PitchChangesHowFastTheSoundIsUsed)
{
    struct Case
    {
        float Pitch;
        int Audible;
    };
    // Audible frames are the 40 source frames divided by the pitch; the 200 mixed frames leave
    // room for the longest case, 80.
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
    // The clock says frame 11 while the mixer stands at 10. Following the clock would leave 89
    // audible frames; keeping the cursor leaves 90.
    voice.PositionSeconds = 0.011; // within the drift allowance: the device keeps its cursor
    jumping.Submit({voice});
    EXPECT_EQ(AudibleFrames(Mix(jumping, 200)), 90);
}

TEST(VoiceMixer, ALoopingVoiceFollowsAGameClockThatKeepsCounting)
{
    // The game's playback time of a loop keeps growing past the loop's length.
    std::vector<std::int16_t> ramp(1000);
    // Each value encodes its frame index, so one output sample reveals the cursor. The largest,
    // 999 * 30 = 29970, still fits 16 bits.
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<std::int16_t>(i * 30);
    VoiceMixer mixer(Rate);
    SoundVoice voice = Voice(1, Keep(std::move(ramp), 1, Rate), 1, true);
    mixer.Submit({voice});
    Mix(mixer, 2500); // two and a half loops
    // The mixer is at frame 500 of the loop and the clock at 510; a jump would differ by about
    // 0.009, far over the tolerance.
    voice.PositionSeconds = 2.51; // the game a little ahead, counting on
    mixer.Submit({voice});
    EXPECT_NEAR(Mix(mixer, 1)[0], 500 * 30 / 32768.0f, 1e-4f) << "kept its own cursor: no jump";

    voice.PositionSeconds = 3.9; // a real jump (a seek): 900 frames into the loop
    mixer.Submit({voice});
    EXPECT_NEAR(Mix(mixer, 1)[0], 900 * 30 / 32768.0f, 1e-4f);
}

TEST(VoiceMixer, AVoiceLeftOutFadesToSilenceQuickly)
{
    VoiceMixer mixer(48000);
    mixer.Submit({Voice(1, Constant(16384, 48000, 48000))});
    Mix(mixer, 480);
    // An empty submission drops the voice, yet it must fade from its last level rather than cut
    // off.
    mixer.Submit({});
    const std::vector<float> out = Mix(mixer, 480);
    EXPECT_GT(out[0], 0.0f);
    EXPECT_LT(out[0], 0.5f);
    EXPECT_EQ(out[2 * 479], 0.0f) << "silent within ten milliseconds";
}

TEST(VoiceMixer, StereoKeepsItsChannels)
{
    VoiceMixer mixer(Rate);
    std::vector<std::int16_t> samples;
    for (int i = 0; i < 50; ++i)
        samples.insert(samples.end(), {16384, -8192});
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
    // These are a view without samples, a rate of zero and a channel count of zero; the last two
    // allow no duration or frame count to be worked out.
    mixer.Submit({Voice(1, PcmView{}), Voice(2, Constant(1000, 10, 0)), Voice(3, Keep({1000, 1000}, 0, Rate))});
    EXPECT_EQ(AudibleFrames(Mix(mixer, 20)), 0);
}
