/*
 * Passes pictures round between a free list and a ring of queued frames, both guarded by one
 * mutex. A picture taken from the list belongs to the taker until it is appended, and a dequeued
 * one to the worker until it is given back. Finish and cancel are flags, not ring entries, so they
 * need no free slot.
 */
#include "MovieQueue.h"

#include <new>

bool MoviePicture::Reserve(MovieBlockSize Wanted)
{
    const size_t Bytes = static_cast<size_t>(Wanted.Width) * static_cast<size_t>(Wanted.Height) * 4;
    if (Bytes > Capacity)
    {
        // The old block goes first, so the two never occupy memory together; Capacity is zeroed in
        // case the allocation fails.
        Storage.reset();
        Capacity = 0;
        Storage.reset(new (std::nothrow) uint8_t[Bytes]);
        if (!Storage)
            return false;
        Capacity = Bytes;
    }
    Block = Wanted;
    return true;
}

std::unique_ptr<MovieQueue> MovieQueue::Create(MovieBlockSize FirstSize, size_t Pictures)
{
    std::unique_ptr<MovieQueue> Queue(new MovieQueue());
    // Free and Ring point into Storage, so it must not be resized after this.
    Queue->Storage.resize(Pictures);
    Queue->Free.reserve(Pictures);
    Queue->Ring.resize(Pictures);
    for (MoviePicture& Picture : Queue->Storage)
    {
        if (!Picture.Reserve(FirstSize))
            return nullptr;
        Queue->Free.push_back(&Picture);
    }
    return Queue;
}

MoviePicture* MovieQueue::TakePicture()
{
    std::lock_guard Guard(Lock);
    if (Free.empty())
        return nullptr;
    MoviePicture* Picture = Free.back();
    Free.pop_back();
    return Picture;
}

void MovieQueue::Append(MoviePicture* Picture, int64_t TimeMs)
{
    {
        std::lock_guard Guard(Lock);
        // There is no check for a full ring: it has a slot per picture, and a picture may be
        // queued once at a time. With 3 slots, Head 2 and one queued, the next goes to slot 0.
        Ring[(Head + Queued) % Ring.size()] = QueuedPicture{Picture, TimeMs};
        ++Queued;
    }
    Changed.notify_one();
}

void MovieQueue::GiveBack(MoviePicture* Picture)
{
    std::lock_guard Guard(Lock);
    Free.push_back(Picture);
}

void MovieQueue::MarkFinished(int64_t DurationMs)
{
    {
        std::lock_guard Guard(Lock);
        Finishing = true;
        FinishAtMs = DurationMs;
    }
    Changed.notify_one();
}

void MovieQueue::Cancel()
{
    {
        std::lock_guard Guard(Lock);
        Cancelled = true;
    }
    Changed.notify_one();
}

MovieJob MovieQueue::Next()
{
    std::unique_lock Guard(Lock);
    Changed.wait(Guard, [this] { return Cancelled || Queued > 0 || Finishing; });
    if (Cancelled)
        return MovieJob{MovieJob::Kind::Cancel, nullptr, 0};
    if (Queued > 0)
    {
        const QueuedPicture Front = Ring[Head];
        Head = (Head + 1) % Ring.size();
        --Queued;
        return MovieJob{MovieJob::Kind::Frame, Front.Picture, Front.TimeMs};
    }
    return MovieJob{MovieJob::Kind::Finish, nullptr, FinishAtMs};
}
