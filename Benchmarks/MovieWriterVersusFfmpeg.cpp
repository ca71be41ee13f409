// The movie writer against the ffmpeg command-line encoder, on the same 300
// real 1920 x 1080 game frames with the same encoder settings (libx264
// veryfast, no B-frames, 8 threads, CRF 23, High profile, BT.709 limited
// range): the wall time from opening the movie to its closed file. Each
// repetition runs both, in turns first, and reports both times and their
// ratio, and the most memory the writer added while it ran; run with
// --benchmark_repetitions for medians.
//
// The frames are a harbour route flight drawn by the real renderer offscreen,
// read back as the clip recorder reads them; they are drawn once into a cache file
// in the build folder (2.5 GB) and mapped from there afterwards.

#include "EngineMinimal.h"
#include "Framework/Application/SlateApplication.h"
#include "HarbourMovie.h"
#include "HarbourSession.h"
#include "InputCoreTypes.h"
#include "PrivateFolder.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace
{
constexpr int Width = 1920;
constexpr int Height = 1080;
constexpr int FrameCount = 300;
constexpr size_t FrameBytes = static_cast<size_t>(Width) * Height * 4;
constexpr size_t AllBytes = FrameBytes * FrameCount;
constexpr int DurationMs = FrameCount * 1000 / 30;

const std::string CachePath = HARBOUR_BUILD_DIR "/MovieBenchRouteFrames-1920x1080x300.bgra";

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point Start)
{
    return std::chrono::duration<double>(Clock::now() - Start).count();
}

// Flies the harbour route (the menu's first item with a check log) forward and
// climbing and keeps every frame the renderer draws after the first second;
// false unless the check log says the route started.
bool DrawRouteFlight(const std::string& Path)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    HarbourSession Game;
    if (!Game.StartRendered(Width, Height, Game.WithCheckLog({"-FixedDeltaTime=0.033333"})))
        return false;
    Game.Tap(EKeys::Enter);
    Game.Press(EKeys::W);
    Game.Press(EKeys::E);
    Game.Step(30);

    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    TArray<FColor> Pixels;
    FIntVector Size;
    for (int Frame = 0; Frame < FrameCount && Out; ++Frame)
    {
        const auto Window = Game.Engine().TickFrame() ? GEngine->GameViewport->GetWindow() : nullptr;
        if (!Window || !FSlateApplication::Get().TakeScreenshot(Window.ToSharedRef(), Pixels, Size) || Size.X != Width
            || Size.Y != Height)
            return false;
        Out.write(reinterpret_cast<const char*>(Pixels.GetData()), static_cast<std::streamsize>(FrameBytes));
    }
    return Game.Logged("started") && static_cast<bool>(Out.flush());
}

const uint8_t* MapFrames(const std::string& Path)
{
    const int File = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat Info{};
    if (File < 0 || ::fstat(File, &Info) != 0 || static_cast<size_t>(Info.st_size) != AllBytes)
    {
        if (File >= 0)
            ::close(File);
        return nullptr;
    }
    void* Mapping = ::mmap(nullptr, AllBytes, PROT_READ, MAP_SHARED | MAP_POPULATE, File, 0);
    ::close(File);
    return Mapping == MAP_FAILED ? nullptr : static_cast<const uint8_t*>(Mapping);
}

// Null when the frames can neither be read nor drawn.
const uint8_t* RealFrames()
{
    static const uint8_t* const Frames = [] {
        if (const uint8_t* Cached = MapFrames(CachePath))
            return Cached;
        const std::string Drawing = CachePath + ".drawing";
        std::error_code Error;
        if (!DrawRouteFlight(Drawing))
        {
            std::filesystem::remove(Drawing, Error);
            return static_cast<const uint8_t*>(nullptr);
        }
        std::filesystem::rename(Drawing, CachePath, Error);
        return Error ? nullptr : MapFrames(CachePath);
    }();
    return Frames;
}

const uint8_t* FrameAt(const uint8_t* Frames, int Index)
{
    return Frames + FrameBytes * static_cast<size_t>(Index);
}

// Resident memory of the process that is not mapped from a file: the
// writer's queue and encoder, without the mapped frames.
double AnonymousMegabytes()
{
    std::ifstream Status("/proc/self/status");
    for (std::string Line; std::getline(Status, Line);)
        if (Line.rfind("RssAnon:", 0) == 0)
            return std::stod(Line.substr(8)) / 1024.0;
    return 0;
}

struct WriterRun
{
    double Seconds = -1;
    // The most the writer added to the process's memory while it ran.
    double PeakMegabytes = 0;
};

// Frames are offered as fast as the writer takes them; a busy answer waits a
// moment, as a pipe that is full would.
WriterRun RunWriter(const uint8_t* Frames, const std::string& Path)
{
    WriterRun Run;
    const double Before = AnonymousMegabytes();
    const auto Start = Clock::now();
    HarbourMovie* Movie = StartHarbourMovie(Path.c_str(), HarbourMovieFormat::Capture);
    if (Movie == nullptr)
        return Run;
    for (int Index = 0; Index < FrameCount; ++Index)
    {
        int Result = HarbourFrameDropped;
        while ((Result = AppendHarbourFrame(Movie, FrameAt(Frames, Index), Width, Height, Index * 1000 / 30)) == HarbourFrameDropped)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        if (Result != HarbourFrameAppended)
        {
            CancelHarbourMovie(Movie);
            return Run;
        }
        Run.PeakMegabytes = std::max(Run.PeakMegabytes, AnonymousMegabytes() - Before);
    }
    if (FinishHarbourMovie(Movie, DurationMs))
        Run.Seconds = SecondsSince(Start);
    return Run;
}

double FfmpegSeconds(const uint8_t* Frames, const std::string& Path)
{
    const std::string Command =
        "ffmpeg -v error -nostdin -f rawvideo -pix_fmt bgra -s 1920x1080 -r 30 -i - "
        "-vf scale=out_color_matrix=bt709:out_range=tv:flags=bilinear -pix_fmt yuv420p "
        "-c:v libx264 -preset veryfast -bf 0 -threads 8 -crf 23 -profile:v high "
        "-color_range tv -colorspace bt709 -color_primaries bt709 -color_trc bt709 '" + Path + "'";
    const auto Start = Clock::now();
    FILE* Pipe = ::popen(Command.c_str(), "w");
    if (Pipe == nullptr)
        return -1;
    // A roomy pipe spares ffmpeg a wake-up every 64 KiB.
    ::fcntl(::fileno(Pipe), F_SETPIPE_SZ, 1 << 20);
    const bool Written = std::fwrite(Frames, 1, AllBytes, Pipe) == AllBytes;
    const int Status = ::pclose(Pipe);
    return Written && WIFEXITED(Status) && WEXITSTATUS(Status) == 0 ? SecondsSince(Start) : -1;
}

void BM_WriterAndFfmpegOnRealFrames(benchmark::State& State)
{
    const uint8_t* Frames = RealFrames();
    const PrivateFolder Temporary;
    if (Frames == nullptr || !Temporary.IsMade())
    {
        State.SkipWithError("no game frames: the offscreen renderer did not draw them");
        return;
    }
    static int Turn = 0;
    WriterRun Writer;
    double Ffmpeg = 0;
    for (auto _ : State)
    {
        const std::string Ours = (Temporary.Path() / ("writer" + std::to_string(Turn) + ".mp4")).string();
        const std::string Theirs = (Temporary.Path() / ("ffmpeg" + std::to_string(Turn) + ".mp4")).string();
        if (Turn++ % 2 == 0)
        {
            Writer = RunWriter(Frames, Ours);
            Ffmpeg = FfmpegSeconds(Frames, Theirs);
        }
        else
        {
            Ffmpeg = FfmpegSeconds(Frames, Theirs);
            Writer = RunWriter(Frames, Ours);
        }
        if (Writer.Seconds < 0 || Ffmpeg < 0)
        {
            State.SkipWithError(Writer.Seconds < 0 ? "the movie writer failed" : "ffmpeg failed");
            return;
        }
        State.SetIterationTime(Writer.Seconds);
    }
    State.counters["writer_s"] = Writer.Seconds;
    State.counters["ffmpeg_s"] = Ffmpeg;
    State.counters["writer_over_ffmpeg"] = Writer.Seconds / Ffmpeg;
    State.counters["writer_peak_MB"] = Writer.PeakMegabytes;
}
BENCHMARK(BM_WriterAndFfmpegOnRealFrames)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}
