#include "MovieWorker.h"

#include "MovieEncoder.h"
#include "MovieQueue.h"
#include "MovieWriter.h"

#include <new>
#include <vector>

namespace
{
// Rows aligned for the colour conversion's vector code.
constexpr size_t RowAlignment = 64;

// The movie-sized picture a block is scaled into when it is not already one.
class ScaledPicture
{
public:
    ScaledPicture(int32_t Width, int32_t Height)
        : Width(Width), Height(Height), Stride((static_cast<size_t>(Width) * 4 + RowAlignment - 1) / RowAlignment * RowAlignment)
    {
    }

    // Null when memory runs out.
    const uint8_t* Scale(const MoviePicture& Block)
    {
        if (Bytes.empty() && !Allocate())
            return nullptr;
        ScaleSampledBlock(Block.Data(), Block.Size(), Bytes.data(), Width, Height, Stride);
        return Bytes.data();
    }

    size_t RowStride() const { return Stride; }

private:
    bool Allocate()
    {
        try
        {
            Bytes.resize(Stride * static_cast<size_t>(Height));
            return true;
        }
        catch (const std::bad_alloc&)
        {
            return false;
        }
    }

    int32_t Width;
    int32_t Height;
    size_t Stride;
    std::vector<uint8_t> Bytes;
};

bool EncodeBlock(const MovieWorkerState& State, const MoviePicture& Block, int64_t TimeMs, ScaledPicture& Scaled)
{
    const MovieBlockSize Size = Block.Size();
    if (Size.Width == State.Input->Width() && Size.Height == State.Input->Height())
        return State.Input->Encode(Block.Data(), static_cast<size_t>(Size.Width) * 4, TimeMs, *State.Writer);
    const uint8_t* Picture = Scaled.Scale(Block);
    return Picture != nullptr && State.Input->Encode(Picture, Scaled.RowStride(), TimeMs, *State.Writer);
}

void EncodeFrame(const MovieWorkerState& State, const MovieJob& Job, ScaledPicture& Scaled)
{
    MovieWriter& Writer = *State.Writer;
    if (Writer.Status() == MovieStatus::Writing && !EncodeBlock(State, *Job.Picture, Job.TimeMs, Scaled))
        Writer.MoveStatus(MovieStatus::Writing, MovieStatus::Failed);
    State.Adaptor->GiveBack(Job.Picture);
}

void FinishMovie(const MovieWorkerState& State, int64_t DurationMs)
{
    MovieWriter& Writer = *State.Writer;
    const bool Encoded = Writer.Status() == MovieStatus::Writing && State.Input->Flush(DurationMs, Writer);
    const bool Written = Encoded ? Writer.FinishWriting() : (Writer.CloseFile(), false);
    Writer.MoveStatus(MovieStatus::Writing, Written ? MovieStatus::Completed : MovieStatus::Failed);
}
}

void RunMovieWorker(MovieWorkerState State)
{
    ScaledPicture Scaled(State.Input->Width(), State.Input->Height());
    for (;;)
    {
        const MovieJob Job = State.Adaptor->Next();
        switch (Job.What)
        {
        case MovieJob::Kind::Frame:
            EncodeFrame(State, Job, Scaled);
            break;
        case MovieJob::Kind::Finish:
            FinishMovie(State, Job.TimeMs);
            State.Finished->release();
            return;
        case MovieJob::Kind::Cancel:
            State.Writer->CloseFile();
            return;
        }
    }
}
