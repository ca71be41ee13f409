#pragma once

#include "Audio/VoiceMixer.h"

#include <memory>
#include <string>

namespace Tervalon::Platform
{
    // The SDL output device playing what the mixer renders. Without a device the game
    // simply runs silent.
    class SdlAudioDevice
    {
    public:
        // Null, with the reason in error, when SDL has no usable output.
        static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
        ~SdlAudioDevice();
        SdlAudioDevice(const SdlAudioDevice&) = delete;
        SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

        void Submit(const std::vector<SoundVoice>& voices) { Mixer->Submit(voices); }
        int OutputRate() const { return Mixer->OutputRate(); }

    private:
        SdlAudioDevice() = default;
        static void Callback(void* self, unsigned char* stream, int bytes);

        unsigned Device = 0;
        bool AudioStarted = false;
        std::unique_ptr<VoiceMixer> Mixer;
    };
}
