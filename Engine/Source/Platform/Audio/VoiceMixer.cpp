/*
 * Mixes the submitted voices into one stereo buffer, resampling each to the output rate and
 * ramping its volume. Submit updates the playback map from the game's state, and Mix advances the
 * cursors and drops stopped voices; both hold Lock while they touch the map. The summed buffer
 * then goes through the limiter.
 */
#include "Audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace Tervalon::Platform
{
    namespace
    {
        // A device cursor further than this from the game's position snaps back to it.
        constexpr double ResyncSeconds = 0.15;
        // Volume changes and stops ramp over this long, so they never click.
        constexpr double RampSeconds = 0.005;

        // How far apart two cursors are; a loop of that length wraps, so its end is near its start.
        double Drift(double device, double logical, double loopLength)
        {
            // In a loop of 100 frames, a device cursor at 98 and a game position at 3 are 95 apart
            // directly but only 5 across the seam, so no resync is forced.
            const double apart = std::abs(device - logical);
            return loopLength > 0 ? std::min(apart, loopLength - apart) : apart;
        }

        float SampleAt(const PcmView& sound, std::size_t frame, int channel)
        {
            // A mono sound feeds both sides from its one channel; of more than two channels only
            // the first two are heard.
            const int source = std::min(channel, sound.Channels - 1);
            return static_cast<float>(sound.Samples[frame * static_cast<std::size_t>(sound.Channels) + static_cast<std::size_t>(source)]) / 32768.0f;
        }
    }

    VoiceMixer::VoiceMixer(int outputRate)
        : Rate(outputRate > 0 ? outputRate : 48000), Limiter(Rate)
    {
    }

    void VoiceMixer::Submit(const std::vector<SoundVoice>& voices)
    {
        std::lock_guard guard(Lock);
        // Every playback is marked as stopping first, and the loop below clears the mark for those
        // still submitted. The rest stay in the map until Mix has faded them out.
        for (auto& [id, playback] : Playing)
            playback.Stopping = true;
        for (const SoundVoice& voice : voices)
        {
            if (voice.Sound.Frames() == 0 || voice.Sound.SampleRate <= 0)
                continue;
            const double frames = static_cast<double>(voice.Sound.Frames());
            double logicalCursor = std::max(0.0, voice.PositionSeconds) * voice.Sound.SampleRate;
            if (voice.Looping)
                logicalCursor = std::fmod(logicalCursor, frames);
            auto [it, added] = Playing.try_emplace(voice.Id);
            Playback& playback = it->second;
            const bool sameSound = !added && playback.Voice.Sound.Samples == voice.Sound.Samples;
            // At 44100 Hz the limit is 6615 source frames. Below it the device cursor and the
            // Finished flag are kept, so small timing differences cause no jumps.
            if (!sameSound || Drift(playback.Cursor, logicalCursor, voice.Looping ? frames : 0) > ResyncSeconds * voice.Sound.SampleRate)
            {
                playback.Cursor = logicalCursor;
                playback.Finished = !voice.Looping && logicalCursor >= frames;
            }
            // Only a new playback takes its volume at once; later changes go through the ramp in
            // MixOne.
            if (added)
                playback.CurrentVolume = voice.Volume;
            playback.Voice = voice;
            playback.Stopping = false;
        }
    }

    void VoiceMixer::Mix(float* stereo, int frames)
    {
        // MixOne adds to the buffer, so it must start at zero.
        std::fill(stereo, stereo + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
        {
            std::lock_guard guard(Lock);
            for (auto it = Playing.begin(); it != Playing.end();)
            {
                MixOne(it->second, stereo, frames);
                // A finished voice that is still submitted stays in the map. Erased, it would be
                // added again by the next Submit and could repeat its last moments.
                const bool silent = it->second.Stopping && it->second.CurrentVolume <= 0;
                it = silent ? Playing.erase(it) : std::next(it);
            }
        }
        // Runs even with no voices, because the limiter still holds delayed frames to give out.
        Limiter.Process(stereo, frames);
    }

    void VoiceMixer::MixOne(Playback& playback, float* stereo, int frames) const
    {
        const PcmView& sound = playback.Voice.Sound;
        const std::size_t length = sound.Frames();
        // Source frames per output frame: 44100 Hz into 48000 Hz at pitch 1 steps by 0.91875. A
        // negative pitch counts as 0.
        const double step = static_cast<double>(sound.SampleRate) / Rate * std::max(0.0f, playback.Voice.Pitch);
        const float target = playback.Stopping || playback.Voice.Paused ? 0.0f : std::max(0.0f, playback.Voice.Volume);
        // At 48000 Hz this is 1/240, so a change from 0 to full volume takes 240 frames.
        const float rampStep = static_cast<float>(1.0 / (RampSeconds * Rate));
        for (int i = 0; i < frames; ++i)
        {
            if (playback.Finished)
            {
                // Zero volume lets Mix erase the voice once it is also stopping.
                playback.CurrentVolume = 0;
                return;
            }
            const float gap = target - playback.CurrentVolume;
            playback.CurrentVolume += std::clamp(gap, -rampStep, rampStep);
            if (playback.Voice.Paused && playback.CurrentVolume <= 0)
                return; // holds its place until it resumes
            const auto whole = static_cast<std::size_t>(playback.Cursor);
            const float fraction = static_cast<float>(playback.Cursor - static_cast<double>(whole));
            // Interpolation at the last frame blends into the loop's start, or repeats that frame
            // for a one-shot sound.
            const std::size_t next = whole + 1 < length ? whole + 1 : (playback.Voice.Looping ? 0 : whole);
            for (int channel = 0; channel < 2; ++channel)
            {
                const float a = SampleAt(sound, whole, channel), b = SampleAt(sound, next, channel);
                stereo[i * 2 + channel] += (a + (b - a) * fraction) * playback.CurrentVolume;
            }
            playback.Cursor += step;
            if (playback.Cursor >= static_cast<double>(length))
            {
                // Keeps the overshoot: with a length of 100, a cursor of 100.4 continues at 0.4,
                // so the loop stays in time.
                if (playback.Voice.Looping)
                    playback.Cursor = std::fmod(playback.Cursor, static_cast<double>(length));
                else
                    playback.Finished = true;
            }
        }
    }
}
