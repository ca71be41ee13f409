/*
 * Drains the queue on one thread until a finish or a cancel ends the loop. Each frame goes through
 * the encoder into the writer, and the writer's status decides whether later work is still worth
 * doing.
 */
#include "MovieWorker.h"

#include "MovieEncoder.h"
#include "MovieQueue.h"
#include "MovieWriter.h"

namespace
{
void EncodeFrame(const MovieWorkerState& State, const MovieJob& Job)
{
    MovieWriter& Writer = *State.Writer;
    if (Writer.Status() == MovieStatus::Writing
        && !State.Input->Encode(Job.Picture, State.Adaptor->Stride(), Job.TimeMs, Writer))
        Writer.MoveStatus(MovieStatus::Writing, MovieStatus::Failed);
    // Returned even when encoding failed or was skipped; otherwise the pool would run dry.
    State.Adaptor->GiveBack(Job.Picture);
}

void FinishMovie(const MovieWorkerState& State, int64_t DurationMs)
{
    MovieWriter& Writer = *State.Writer;
    const bool Encoded = Writer.Status() == MovieStatus::Writing && State.Input->Flush(DurationMs, Writer);
    // The comma expression closes the file yet yields false, so a failed flush cannot count as
    // written.
    const bool Written = Encoded ? Writer.FinishWriting() : (Writer.CloseFile(), false);
    // Has no effect if the status already left Writing, so an earlier failure is kept.
    Writer.MoveStatus(MovieStatus::Writing, Written ? MovieStatus::Completed : MovieStatus::Failed);
}
}

void RunMovieWorker(MovieWorkerState State)
{
    for (;;)
    {
        const MovieJob Job = State.Adaptor->Next();
        switch (Job.What)
        {
        case MovieJob::Kind::Frame:
            EncodeFrame(State, Job);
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
