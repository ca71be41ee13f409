/*
 * Runs a movie from opening to closing on behalf of the game thread, leaving scaling and encoding
 * to a worker. Opening builds the writer, the encoder and the picture queue in that order, then
 * starts the worker with shared references to them. Appending takes a free picture from the queue,
 * copies the needed pixels and hands it back with its time. Finishing marks the end and waits on a
 * semaphore for a limited time; cancelling joins the worker instead. Both end by freeing the
 * handle.
 */
#include "HarbourMovie.h"
#include "HarbourMovieWait.h"

#include "MovieEncoder.h"
#include "MovieFrame.h"
#include "MovieQueue.h"
#include "MovieWorker.h"
#include "MovieWriter.h"

extern "C"
{
#include <libavutil/log.h>
}

#include <chrono>
#include <filesystem>
#include <mutex>
#include <new>
#include <semaphore>
#include <system_error>
#include <thread>

// The writer, the encoder and the picture queue are shared with the movie's
// worker thread, which keeps them alive for as long as it still uses them.
struct HarbourMovie
{
    std::shared_ptr<MovieWriter> Writer;
    std::shared_ptr<MovieEncoder> Input;
    std::shared_ptr<MovieQueue> Adaptor;
    // Starts at -1 so that a first frame at time 0 is accepted, and a negative value at the end
    // means that no frame was appended.
    int32_t LastTimeMs = -1;
    int32_t Width = 0;
    int32_t Height = 0;
    std::shared_ptr<std::binary_semaphore> Finished;
    // Must be joined or detached before the movie is deleted, because destroying a joinable
    // std::thread ends the program.
    std::thread Worker;
};

namespace
{
constexpr uint32_t LargestFrameSide = 32768;
// A few pictures in flight ride out a slow encoder frame without dropping.
constexpr size_t QueuedPictures = 4;
constexpr auto FinishTimeout = std::chrono::seconds(10);

struct MovieSize
{
    int32_t Width;
    int32_t Height;
};

MovieSize MovieSizeFor(HarbourMovieFormat Format)
{
    return Format == HarbourMovieFormat::Capture ? MovieSize{1920, 1080} : MovieSize{360, 640};
}

// Continuation bytes are 10xxxxxx; no overlong forms, surrogates or values
// beyond U+10FFFF.
bool IsUtf8(const char* Text)
{
    // Worked example: E2 82 AC starts with Code 0x2, becomes 0x82 after the second byte and 0x20AC
    // after the third, which passes the range tests.
    const auto* Byte = reinterpret_cast<const unsigned char*>(Text);
    while (*Byte != 0)
    {
        const unsigned Lead = *Byte++;
        if (Lead < 0x80)
            continue;
        int Extra = 0;
        uint32_t Code = 0;
        // Leads 80 to BF are stray continuation bytes, C0 and C1 could only start overlong forms,
        // and F5 upwards would exceed U+10FFFF; all end in the refusal.
        if (Lead >= 0xC2 && Lead <= 0xDF) { Extra = 1; Code = Lead & 0x1F; }
        else if (Lead >= 0xE0 && Lead <= 0xEF) { Extra = 2; Code = Lead & 0x0F; }
        else if (Lead >= 0xF0 && Lead <= 0xF4) { Extra = 3; Code = Lead & 0x07; }
        else return false;
        for (int Index = 0; Index < Extra; ++Index, ++Byte)
        {
            // The closing NUL fails this test too, so a sequence cut short by the end of the text
            // is refused before anything beyond it is read.
            if ((*Byte & 0xC0) != 0x80)
                return false;
            Code = (Code << 6) | (*Byte & 0x3F);
        }
        const bool Overlong = (Extra == 2 && Code < 0x800) || (Extra == 3 && Code < 0x10000);
        if (Overlong || (Code >= 0xD800 && Code <= 0xDFFF) || Code > 0x10FFFF)
            return false;
    }
    return true;
}

void QuietMediaLibraries()
{
    // The log level is global to the library, so setting it once per process is enough.
    static std::once_flag Once;
    std::call_once(Once, [] { av_log_set_level(AV_LOG_QUIET); });
}

// The worker may still hold its own references; whoever lets go last frees.
void FreeMovie(HarbourMovie* Movie)
{
    Movie->Adaptor.reset();
    Movie->Input.reset();
    Movie->Writer.reset();
    delete Movie;
}

bool StartWorker(HarbourMovie& Movie)
{
    try
    {
        Movie.Worker = std::thread(RunMovieWorker, MovieWorkerState{Movie.Writer, Movie.Input, Movie.Adaptor, Movie.Finished});
        return true;
    }
    catch (const std::system_error&)
    {
        return false;
    }
}

HarbourMovie* OpenMovie(const char* Path, HarbourMovieFormat Format)
{
    if (Path == nullptr || !IsUtf8(Path))
        return nullptr;
    std::error_code Error;
    if (std::filesystem::exists(Path, Error))
        return nullptr;
    QuietMediaLibraries();

    // Members go in reverse order on a refusal: adaptor, input, writer.
    auto Movie = std::make_unique<HarbourMovie>();
    const MovieSize Size = MovieSizeFor(Format);
    Movie->Width = Size.Width;
    Movie->Height = Size.Height;
    Movie->Finished = std::make_shared<std::binary_semaphore>(0);
    Movie->Writer = MovieWriter::Create();
    // Each part is made only if the one before it exists, so a null Adaptor below stands for a
    // failure of any of the three.
    if (Movie->Writer)
        Movie->Input = MovieEncoder::Create(Size.Width, Size.Height, Movie->Writer->NeedsGlobalHeader());
    if (Movie->Input)
        Movie->Adaptor = MovieQueue::Create(MovieBlockSize{Size.Width, Size.Height}, QueuedPictures);
    if (!Movie->Adaptor || !Movie->Writer->CanAddInput(Movie->Input->Context()))
        return nullptr;
    if (!Movie->Writer->AddInput(Movie->Input->Context()) || !Movie->Writer->StartWriting(Path))
        return nullptr;

    if (!StartWorker(*Movie))
    {
        // StartWriting has already opened the file, so it is closed and then removed; left behind,
        // it would make the next start at this path fail the existence test.
        Movie->Writer->CloseFile();
        std::filesystem::remove(Path, Error);
        return nullptr;
    }
    return Movie.release();
}

// The game thread's whole share of a frame: plain row copies of the pixels
// the movie samples. Scaling and colour conversion happen on the worker.
bool CopyFrame(const HarbourMovie& Movie, MoviePicture& Picture, const uint8_t* Pixels, int Width, int Height)
{
    const MovieCrop Crop = MovieCropFor(Movie.Width, Movie.Height, Width, Height);
    if (!Picture.Reserve(MovieBlockSizeFor(Crop, Movie.Height)))
        return false;
    CopySampledBlock(Pixels, Width, Crop, Movie.Height, Picture.Data());
    return true;
}
}

HarbourMovie* StartHarbourMovie(const char* Path, HarbourMovieFormat Format)
{
    try
    {
        return OpenMovie(Path, Format);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

int AppendHarbourFrame(HarbourMovie* Movie, const uint8_t* Pixels, int Width, int Height, int TimeMs)
{
    // Compared unsigned, so negative sizes fail here too.
    if (static_cast<uint32_t>(Height) > LargestFrameSide || static_cast<uint32_t>(Width) > LargestFrameSide)
        return HarbourFrameError;
    if (Movie == nullptr || Pixels == nullptr)
        return HarbourFrameError;
    // Equal times are refused as well: after a frame at 40 ms the next must be at 41 or later.
    if (Width < 1 || Height < 1 || TimeMs <= Movie->LastTimeMs)
        return HarbourFrameError;
    if (Movie->Writer->Status() != MovieStatus::Writing)
        return HarbourFrameError;

    // With no free picture the frame is dropped rather than waited for, so the game thread does
    // not stall. LastTimeMs is unchanged, and the same time may be tried again.
    MoviePicture* Picture = Movie->Adaptor->TakePicture();
    if (Picture == nullptr)
        return HarbourFrameDropped;
    if (!CopyFrame(*Movie, *Picture, Pixels, Width, Height))
    {
        // Without this the picture would stay taken and the queue would have one fewer for later
        // frames.
        Movie->Adaptor->GiveBack(Picture);
        return HarbourFrameError;
    }
    Movie->Adaptor->Append(Picture, TimeMs);
    Movie->LastTimeMs = TimeMs;
    return HarbourFrameAppended;
}

bool FinishHarbourMovie(HarbourMovie* Movie, int DurationMs)
{
    return FinishHarbourMovieWithin(Movie, DurationMs, FinishTimeout);
}

bool FinishHarbourMovieWithin(HarbourMovie* Movie, int DurationMs, std::chrono::nanoseconds Wait)
{
    // A last frame at 990 ms needs a duration of at least 991, so that it is shown for some time.
    // A null handle also comes through here, which CancelHarbourMovie accepts.
    if (Movie == nullptr || Movie->LastTimeMs < 0 || Movie->LastTimeMs >= DurationMs)
    {
        CancelHarbourMovie(Movie);
        return false;
    }
    Movie->Adaptor->MarkFinished(DurationMs);

    // A timeout counts as failure even if the worker completes the file later, since Completed is
    // then left false.
    const bool Signalled = Movie->Finished->try_acquire_for(Wait);
    const MovieStatus Status = Movie->Writer->Status();
    bool Completed = false;
    if (Signalled)
    {
        Completed = Status == MovieStatus::Completed;
        Movie->Worker.join();
    }
    else
    {
        // The worker owns what it still uses and ends on its own.
        Movie->Writer->MoveStatus(MovieStatus::Writing, MovieStatus::Cancelled);
        Movie->Adaptor->Cancel();
        Movie->Worker.detach();
    }
    FreeMovie(Movie);
    return Completed;
}

void CancelHarbourMovie(HarbourMovie* Movie)
{
    if (Movie == nullptr)
        return;
    Movie->Writer->MoveStatus(MovieStatus::Writing, MovieStatus::Cancelled);
    Movie->Adaptor->Cancel();
    // This join has no time limit, unlike the wait when finishing, so the call lasts until the
    // worker has ended.
    Movie->Worker.join();
    FreeMovie(Movie);
}
