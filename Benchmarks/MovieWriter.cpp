// Appending 1920 x 1080 frames to a capture movie. A capture clip records 30
// frames a second, so the appended-and-encoded rate must stay above 30.

#include "HarbourMovie.h"
#include "MovieFrame.h"
#include "PrivateFolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int Width = 1920;
constexpr int Height = 1080;

// A moving gradient, so the encoder sees real motion between frames.
void PaintFrame(std::vector<uint8_t>& Pixels, int Width, int Height, int Frame)
{
    size_t Offset = 0;
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X, Offset += 4)
        {
            Pixels[Offset] = static_cast<uint8_t>(X + Frame * 4);
            Pixels[Offset + 1] = static_cast<uint8_t>(Y + Frame * 2);
            Pixels[Offset + 2] = static_cast<uint8_t>((X ^ Y) + Frame);
            Pixels[Offset + 3] = 255;
        }
}

// Appends until the encoder takes the frame; busy answers count as waiting.
void BM_AppendCaptureFrames(benchmark::State& State)
{
    const PrivateFolder Temporary;
    const std::filesystem::path& Folder = Temporary.Path();
    if (!Temporary.IsMade())
    {
        State.SkipWithError("cannot make a temporary folder");
        return;
    }
    const std::string Path = (Folder / "bench.mp4").string();
    constexpr int Distinct = 8;
    std::vector<std::vector<uint8_t>> Frames(Distinct, std::vector<uint8_t>(static_cast<size_t>(Width) * Height * 4));
    for (int Index = 0; Index < Distinct; ++Index)
        PaintFrame(Frames[static_cast<size_t>(Index)], Width, Height, Index);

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
        const auto& Pixels = Frames[static_cast<size_t>(Frame++ % Distinct)];
        while (AppendHarbourFrame(Movie, Pixels.data(), Width, Height, TimeMs) == HarbourFrameDropped)
            std::this_thread::yield();
        TimeMs += 33;
    }
    if (!FinishHarbourMovie(Movie, TimeMs))
        State.SkipWithError("movie did not finish");
    State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_AppendCaptureFrames)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();

// The game thread's share of an append: crop and scale into the picture.
void BM_CropAndScale(benchmark::State& State)
{
    const int FrameWidth = static_cast<int>(State.range(0));
    const int FrameHeight = static_cast<int>(State.range(1));
    std::vector<uint8_t> Frame(static_cast<size_t>(FrameWidth) * FrameHeight * 4);
    PaintFrame(Frame, FrameWidth, FrameHeight, 0);
    std::vector<uint8_t> Picture(static_cast<size_t>(Width) * Height * 4);
    for (auto _ : State)
    {
        CropAndScaleFrame(Frame.data(), FrameWidth, FrameHeight, Picture.data(), Width, Height, static_cast<size_t>(Width) * 4);
        benchmark::DoNotOptimize(Picture.data());
    }
}
BENCHMARK(BM_CropAndScale)->Args({1920, 1080})->Args({3840, 2160})->Args({2560, 1440})->Unit(benchmark::kMicrosecond);
}
