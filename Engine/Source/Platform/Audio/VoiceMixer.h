#pragma once

#include "Audio/PeakLimiter.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace Tervalon::Platform
{
    // Decoded 16-bit PCM, interleaved, owned by the loaded sound asset, which outlives
    // every playback of it.
    struct PcmView
    {
        const std::int16_t* Samples = nullptr;
        std::size_t SampleCount = 0;
        int Channels = 1;
        int SampleRate = 44100;

        std::size_t Frames() const { return Channels > 0 && Samples ? SampleCount / static_cast<std::size_t>(Channels) : 0; }
    };

    // One playing sound as the game's logical audio state has it this frame.
    struct SoundVoice
    {
        std::uint64_t Id = 0; // stays the same while the same playback goes on
        PcmView Sound;
        double PositionSeconds = 0; // where the game clock says playback is
        float Volume = 1;           // already including fades
        float Pitch = 1;
        bool Looping = false;
        bool Paused = false;
    };

    // Renders the voices the game submits into stereo float frames, through a limiter that
    // keeps loud moments below full scale (about 1.5 ms later than mixed). The device thread
    // keeps its own cursor per voice for smooth output and only jumps to the game's
    // position when the two drift apart, so the logical state stays the authority.
    class VoiceMixer
    {
    public:
        explicit VoiceMixer(int outputRate);

        // Replaces the set of voices; a voice left out fades out over a few milliseconds.
        void Submit(const std::vector<SoundVoice>& voices);
        // Called from the device thread: fills frames × 2 floats. Never allocates.
        void Mix(float* stereo, int frames);
        int OutputRate() const { return Rate; }

    private:
        struct Playback
        {
            SoundVoice Voice;
            double Cursor = 0;       // in source frames
            float CurrentVolume = 0; // ramps towards the voice's volume
            bool Stopping = false;
            bool Finished = false;
        };

        void MixOne(Playback& playback, float* stereo, int frames) const;

        int Rate;
        PeakLimiter Limiter; // device thread only
        std::mutex Lock;
        std::unordered_map<std::uint64_t, Playback> Playing;
    };
}
