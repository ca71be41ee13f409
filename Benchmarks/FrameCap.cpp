// The frame-rate cap under load: each iteration is one frame of simulated work followed
// by the cap's wait. At 40 frames per second every iteration takes 25 ms of wall time
// and the "fps" counter reads 40, whatever the work (as long as it fits in a frame).
#include "Sdl/FrameLimiter.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
    void Work(std::chrono::microseconds length)
    {
        const auto end = std::chrono::steady_clock::now() + length;
        while (std::chrono::steady_clock::now() < end)
            benchmark::ClobberMemory();
    }

    void FrameCapAt40(benchmark::State& state)
    {
        Tervalon::Platform::FrameLimiter limiter;
        const std::chrono::microseconds work(state.range(0));
        limiter.WaitForNextFrame(40); // starts the schedule
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state)
        {
            Work(work);
            limiter.WaitForNextFrame(40);
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["fps"] = static_cast<double>(state.iterations()) / seconds;
    }
}

BENCHMARK(FrameCapAt40)->Arg(0)->Arg(5000)->Arg(20000)->Iterations(80)->UseRealTime()->Unit(benchmark::kMillisecond);
