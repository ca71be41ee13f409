/*
 * Opens the default SDL output and lets its callback pull stereo float frames from the mixer.
 * Submit passes voices to that same mixer, whose lock covers the two threads.
 */
#include "Audio/SdlAudioDevice.h"

#include <SDL2/SDL.h>

namespace Tervalon::Platform
{
    std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error)
    {
        std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        {
            error = std::string("SDL audio: ") + SDL_GetError();
            return nullptr;
        }
        // Set only after SDL audio has started, so the destructor of a half-opened device undoes
        // just what succeeded.
        device->AudioStarted = true;
        SDL_AudioSpec want{};
        want.freq = 48000;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &SdlAudioDevice::Callback;
        want.userdata = device.get();
        SDL_AudioSpec have{};
        // The mixer must exist before the callback can run.
        device->Mixer = std::make_unique<VoiceMixer>(want.freq);
        // Allowing no changes makes SDL convert for the hardware, so the callback keeps the rate
        // and format the mixer was built for.
        device->Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device->Device == 0)
        {
            error = std::string("audio device: ") + SDL_GetError();
            return nullptr;
        }
        SDL_PauseAudioDevice(device->Device, 0);
        return device;
    }

    SdlAudioDevice::~SdlAudioDevice()
    {
        // Closing stops the callback before the Mixer member is destroyed.
        if (Device)
            SDL_CloseAudioDevice(Device);
        if (AudioStarted)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void SdlAudioDevice::Callback(void* self, unsigned char* stream, int bytes)
    {
        auto* device = static_cast<SdlAudioDevice*>(self);
        // A stereo float frame takes 8 bytes, so 8192 bytes are 1024 frames.
        device->Mixer->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
    }
}
