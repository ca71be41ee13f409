// The movie writer's cost to the game thread. A capture clip appends 30
// frames a second from the game thread, so an append must cost no more than
// copying the pixels the movie needs: each append below is set against a
// plain memcpy of those bytes, in the same run.

#include "HarbourMovie.h"
#include "PrivateFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int Width = 1920;
constexpr int Height = 1080;
// More frames than the caches hold, so every copy reads from memory as a
// fresh screenshot would.
constexpr int Distinct = 8;

// A moving gradient, so the encoder sees real motion between frames.
void PaintFrame(std::vector<uint8_t>& Pixels, int FrameWidth, int FrameHeight, int Frame)
{
    size_t Offset = 0;
    for (int Y = 0; Y < FrameHeight; ++Y)
        for (int X = 0; X < FrameWidth; ++X, Offset += 4)
        {
            Pixels[Offset] = static_cast<uint8_t>(X + Frame * 4);
            Pixels[Offset + 1] = static_cast<uint8_t>(Y + Frame * 2);
            Pixels[Offset + 2] = static_cast<uint8_t>((X ^ Y) + Frame);
            Pixels[Offset + 3] = 255;
        }
}

const std::vector<std::vector<uint8_t>>& Frames()
{
    static const std::vector<std::vector<uint8_t>> Painted = [] {
        std::vector<std::vector<uint8_t>> Made(Distinct, std::vector<uint8_t>(static_cast<size_t>(Width) * Height * 4));
        for (int Index = 0; Index < Distinct; ++Index)
            PaintFrame(Made[static_cast<size_t>(Index)], Width, Height, Index);
        return Made;
    }();
    return Painted;
}

HarbourMovieFormat FormatOf(const benchmark::State& State)
{
    return static_cast<HarbourMovieFormat>(State.range(0));
}

// Appends until the encoder takes the frame; busy answers count as waiting.
void BM_AppendCaptureFrames(benchmark::State& State)
{
    const PrivateFolder Temporary;
    if (!Temporary.IsMade())
    {
        State.SkipWithError("cannot make a temporary folder");
        return;
    }
    const std::string Path = (Temporary.Path() / "bench.mp4").string();
    HarbourMovie* Movie = StartHarbourMovie(Path.c_str(), HarbourMovieFormat::Capture);
    if (Movie == nullptr)
    {
        State.SkipWithError("cannot start a movie");
        return;
    }
    int TimeMs = 0;
    int64_t Frame = 0;
    for (auto _ : State)
    {
        const auto& Pixels = Frames()[static_cast<size_t>(Frame++ % Distinct)];
        while (AppendHarbourFrame(Movie, Pixels.data(), Width, Height, TimeMs) == HarbourFrameDropped)
            std::this_thread::yield();
        TimeMs += 33;
    }
    if (!FinishHarbourMovie(Movie, TimeMs))
        State.SkipWithError("movie did not finish");
    State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_AppendCaptureFrames)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();

using Clock = std::chrono::steady_clock;

// Game-thread work paced one call per 1/30 s slot, as in a capture clip; the
// manual time is that of the call alone. Work(Frame) answers false to be
// called again at once (a dropped append is retried with the same frame).
// The first few calls are left out: they fault in the pictures' pages once.
// The median call is reported beside the mean: on a busy machine a call that
// loses its core for a moment says nothing about the call.
template <typename WorkType>
void PacedCalls(benchmark::State& State, WorkType&& Work)
{
    constexpr int WarmUp = 8;
    auto NextSlot = Clock::now();
    const auto Call = [&](int64_t Frame) {
        std::this_thread::sleep_until(NextSlot);
        NextSlot += std::chrono::microseconds(33333);
        const auto& Pixels = Frames()[static_cast<size_t>(Frame % Distinct)];
        for (;;)
        {
            const auto Start = Clock::now();
            const bool Done = Work(Pixels.data());
            const double Seconds = std::chrono::duration<double>(Clock::now() - Start).count();
            if (Done)
                return Seconds;
        }
    };
    int64_t Frame = 0;
    for (; Frame < WarmUp; ++Frame)
        Call(Frame);
    std::vector<double> Times;
    Times.reserve(static_cast<size_t>(State.max_iterations));
    for (auto _ : State)
    {
        Times.push_back(Call(Frame++));
        State.SetIterationTime(Times.back());
    }
    std::nth_element(Times.begin(), Times.begin() + static_cast<ptrdiff_t>(Times.size() / 2), Times.end());
    State.counters["median_us"] = Times[Times.size() / 2] * 1e6;
}

// The game thread's time in one accepted append; args: format 1 (capture)
// or 0 (short), the window's width and height (a smaller window is the start
// of a 1920 x 1080 frame). The worker encodes alongside as it would in the game.
void BM_AppendOnGameThread(benchmark::State& State)
{
    const PrivateFolder Temporary;
    const std::string Path = (Temporary.Path() / "bench.mp4").string();
    HarbourMovie* Movie = Temporary.IsMade() ? StartHarbourMovie(Path.c_str(), FormatOf(State)) : nullptr;
    if (Movie == nullptr)
    {
        State.SkipWithError("cannot start a movie");
        return;
    }
    const auto WindowWidth = static_cast<int>(State.range(1));
    const auto WindowHeight = static_cast<int>(State.range(2));
    int TimeMs = 0;
    PacedCalls(State, [&](const uint8_t* Pixels) {
        if (AppendHarbourFrame(Movie, Pixels, WindowWidth, WindowHeight, TimeMs) == HarbourFrameDropped)
            return false;
        TimeMs += 33;
        return true;
    });
    if (!FinishHarbourMovie(Movie, TimeMs))
        State.SkipWithError("movie did not finish");
}
BENCHMARK(BM_AppendOnGameThread)->Args({1, 1920, 1080})->Args({0, 1920, 1080})->Args({1, 1280, 720})->Iterations(150)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The physical floor, paced the same way: a plain memcpy of the bytes the
// movie needs from the frame into a buffer used again and again, as the
// movie's queue pictures are. Args: width and height in pixels.
void BM_MemcpyOnGameThread(benchmark::State& State)
{
    const size_t Bytes = static_cast<size_t>(State.range(0)) * static_cast<size_t>(State.range(1)) * 4;
    std::vector<uint8_t> Picture(Bytes, 1);
    PacedCalls(State, [&](const uint8_t* Pixels) {
        std::memcpy(Picture.data(), Pixels, Bytes);
        benchmark::DoNotOptimize(Picture.data());
        return true;
    });
}
// The whole 1920 x 1080 frame (what a capture movie needs); the short
// movie's 607 x 1080 crop of it, and the 640 of its rows the 360 x 640 movie
// samples; a whole 1280 x 720 frame.
BENCHMARK(BM_MemcpyOnGameThread)->Args({1920, 1080})->Args({607, 1080})->Args({607, 640})->Args({1280, 720})
    ->Iterations(150)->UseManualTime()->Unit(benchmark::kMicrosecond);
}
