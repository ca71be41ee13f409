/*
 * Recycles a fixed set of picture buffers between one producer and one consumer under a single
 * mutex. A picture leaves Free in TakePicture, enters Ring in Append, comes out through Next and
 * returns to Free in GiveBack. Storage owns the memory throughout; the other containers only pass
 * raw pointers around.
 */
#include "MovieQueue.h"

namespace
{
// Rows aligned for the colour conversion's vector code.
constexpr size_t RowAlignment = 64;
}

std::unique_ptr<MovieQueue> MovieQueue::Create(int32_t Width, int32_t Height, size_t Pictures)
{
    std::unique_ptr<MovieQueue> Queue(new MovieQueue());
    const size_t RowBytes = static_cast<size_t>(Width) * 4;
    // Rounds up to a whole multiple of 64: a width of 100 needs 400 bytes, so the stride becomes
    // 448.
    Queue->RowStride = (RowBytes + RowAlignment - 1) / RowAlignment * RowAlignment;
    const size_t PictureBytes = Queue->RowStride * static_cast<size_t>(Height);
    Queue->Free.reserve(Pictures);
    Queue->Ring.resize(Pictures);
    for (size_t Index = 0; Index < Pictures; ++Index)
    {
        Queue->Storage.push_back(std::make_unique_for_overwrite<uint8_t[]>(PictureBytes));
        Queue->Free.push_back(Queue->Storage.back().get());
    }
    return Queue;
}

uint8_t* MovieQueue::TakePicture()
{
    std::lock_guard Guard(Lock);
    if (Free.empty())
        return nullptr;
    uint8_t* Picture = Free.back();
    Free.pop_back();
    return Picture;
}

void MovieQueue::Append(uint8_t* Picture, int64_t TimeMs)
{
    {
        std::lock_guard Guard(Lock);
        // Relies on Picture coming from TakePicture: with one slot per picture the ring cannot
        // overflow. With three slots, Head 2 and Queued 1, the write wraps to slot 0.
        Ring[(Head + Queued) % Ring.size()] = QueuedPicture{Picture, TimeMs};
        ++Queued;
    }
    Changed.notify_one();
}

void MovieQueue::GiveBack(uint8_t* Picture)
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
    // Finishing stays set, so a further call would answer Finish again.
    return MovieJob{MovieJob::Kind::Finish, nullptr, FinishAtMs};
}
