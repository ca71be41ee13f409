/*
 * Runs the queue's jobs until a finish or a cancel. Frames go through a pipeline that holds one
 * converted picture back, so a finish must encode that one before flushing. The writer's status
 * carries failure from one job to the next.
 */
#include "MovieWorker.h"

#include "MovieEncoder.h"
#include "MovieFramePipeline.h"
#include "MovieQueue.h"
#include "MovieWriter.h"

namespace
{
void EncodeFrame(const MovieWorkerState& State, FramePipeline& Frames, const MovieJob& Job)
{
    MovieWriter& Writer = *State.Writer;
    // After a failure frames are still dequeued and given back, just not encoded.
    if (Writer.Status() == MovieStatus::Writing && !Frames.Take(*Job.Picture, Job.TimeMs))
        Writer.MoveStatus(MovieStatus::Writing, MovieStatus::Failed);
    State.Adaptor->GiveBack(Job.Picture);
}

void FinishMovie(const MovieWorkerState& State, FramePipeline& Frames, int64_t DurationMs)
{
    MovieWriter& Writer = *State.Writer;
    const bool Encoded = Writer.Status() == MovieStatus::Writing && Frames.EncodeWaiting() && State.Input->Flush(DurationMs, Writer);
    const bool Written = Encoded ? Writer.FinishWriting() : (Writer.CloseFile(), false);
    // Starting from Writing keeps a status set meanwhile, such as a cancel, from being
    // overwritten.
    Writer.MoveStatus(MovieStatus::Writing, Written ? MovieStatus::Completed : MovieStatus::Failed);
}
}

void RunMovieWorker(MovieWorkerState State)
{
    FramePipeline Frames(*State.Input, *State.Writer);
    for (;;)
    {
        const MovieJob Job = State.Adaptor->Next();
        switch (Job.What)
        {
        case MovieJob::Kind::Frame:
            EncodeFrame(State, Frames, Job);
            break;
        case MovieJob::Kind::Finish:
            FinishMovie(State, Frames, Job.TimeMs);
            State.Finished->release();
            return;
        case MovieJob::Kind::Cancel:
            State.Writer->CloseFile();
            return;
        }
    }
}
