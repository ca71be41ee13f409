// The audio device's work: one 10 ms buffer at 48 kHz mixed from the game's own sounds, with
// the limiter, for a growing number of voices; the limiter alone; and the route stop, where
// the save chime meets a crew line over the ambience and the rotor, with how loud it comes out.
#include "Audio/PeakLimiter.h"
#include "Audio/VoiceMixer.h"
#include "RouteStopSounds.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
    using namespace Tervalon::Platform;

    constexpr int DeviceRate = 48000;
    constexpr int BufferFrames = DeviceRate / 100;

    const RouteStopSounds& Sounds()
    {
        static const RouteStopSounds sounds(HARBOUR_PROJECT_DIR);
        return sounds;
    }

    // N looping voices cycling through the route stop's four sounds, each quiet enough that
    // the sum needs the limiter only now and then.
    std::vector<SoundVoice> LoopingVoices(int count)
    {
        const std::vector<SoundVoice> stop = Sounds().AtTheStop();
        std::vector<SoundVoice> voices;
        for (int i = 0; i < count; ++i)
        {
            SoundVoice voice = stop[static_cast<std::size_t>(i) % stop.size()];
            voice.Id = static_cast<std::uint64_t>(i) + 1;
            voice.Looping = true;
            voice.Volume = 1.0f / static_cast<float>(count);
            voice.PositionSeconds = 0.1 * i;
            voices.push_back(voice);
        }
        return voices;
    }

    void MixOneBuffer(benchmark::State& state)
    {
        if (!Sounds().IsLoaded())
            return state.SkipWithError("the game's sounds did not load");
        VoiceMixer mixer(DeviceRate);
        mixer.Submit(LoopingVoices(static_cast<int>(state.range(0))));
        std::vector<float> buffer(BufferFrames * 2);
        for (auto _ : state)
        {
            mixer.Mix(buffer.data(), BufferFrames);
            benchmark::DoNotOptimize(buffer.data());
        }
        state.counters["voices"] = static_cast<double>(state.range(0));
    }
    BENCHMARK(MixOneBuffer)->Arg(1)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

    // The limiter on a buffer that needs it all the time (its slowest case). The loud buffer is
    // made once and copied in before each pass, since the limiter works in place; the copy is
    // part of the figure, tiny beside the limiter's work.
    void LimitOneLoudBuffer(benchmark::State& state)
    {
        PeakLimiter limiter(DeviceRate);
        std::vector<float> loud(BufferFrames * 2);
        for (std::size_t i = 0; i < loud.size(); ++i)
            loud[i] = 1.8f * static_cast<float>(std::sin(0.05 * static_cast<double>(i)));
        std::vector<float> buffer(loud.size());
        for (auto _ : state)
        {
            std::memcpy(buffer.data(), loud.data(), loud.size() * sizeof(float));
            limiter.Process(buffer.data(), BufferFrames);
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    BENCHMARK(LimitOneLoudBuffer)->Unit(benchmark::kMicrosecond);

    // Mixes the stop's first second and a half in device-sized buffers; counts how loud it gets.
    void RouteStopMix(benchmark::State& state)
    {
        if (!Sounds().IsLoaded())
            return state.SkipWithError("the game's sounds did not load");
        const int frames = DeviceRate * 3 / 2;
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        for (auto _ : state)
        {
            VoiceMixer mixer(DeviceRate);
            mixer.Submit(Sounds().AtTheStop());
            for (int done = 0; done < frames; done += BufferFrames)
                mixer.Mix(out.data() + static_cast<std::size_t>(done) * 2, std::min(BufferFrames, frames - done));
            benchmark::DoNotOptimize(out.data());
        }
        const auto fullScale = [](float sample) { return std::abs(sample) >= 1.0f; };
        const auto halfSecond = out.begin() + DeviceRate; // stereo: half a second of frames
        state.counters["peak"] = std::abs(*std::max_element(out.begin(), out.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }));
        state.counters["full_scale_first_0.5s"] = static_cast<double>(std::count_if(out.begin(), halfSecond, fullScale));
        state.counters["full_scale_1.5s"] = static_cast<double>(std::count_if(out.begin(), out.end(), fullScale));
    }
    BENCHMARK(RouteStopMix)->Unit(benchmark::kMillisecond);
}
