#pragma once

// The pool of pictures between the game thread and the movie's worker. The
// game thread copies a frame's sampled block into a free picture and queues
// it; the worker scales and encodes it and gives it back. When every picture
// is queued the encoder is behind and the game drops the frame instead of
// waiting. Pictures keep their storage, so a steady window size costs no
// allocation and no fresh pages after the first few frames.

#include "MovieFrame.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// A sampled block: Size.Width x Size.Height BGRA pixels, tightly packed.
class MoviePicture
{
public:
    // Makes room for a block of this size; false when memory runs out.
    bool Reserve(MovieBlockSize Wanted);
    uint8_t* Data() { return Storage.get(); }
    const uint8_t* Data() const { return Storage.get(); }
    MovieBlockSize Size() const { return Block; }

private:
    std::unique_ptr<uint8_t[]> Storage;
    size_t Capacity = 0;
    MovieBlockSize Block;
};

struct MovieJob
{
    enum class Kind
    {
        Frame,  // encode Picture, shown from TimeMs
        Finish, // end the movie at TimeMs
        Cancel, // abandon the movie
    };
    Kind What = Kind::Cancel;
    MoviePicture* Picture = nullptr;
    int64_t TimeMs = 0;
};

class MovieQueue
{
public:
    // Each picture starts with room for a block of FirstSize.
    static std::unique_ptr<MovieQueue> Create(MovieBlockSize FirstSize, size_t Pictures);
    MovieQueue(const MovieQueue&) = delete;
    MovieQueue& operator=(const MovieQueue&) = delete;

    // Game thread. TakePicture answers null while the worker is behind.
    MoviePicture* TakePicture();
    void Append(MoviePicture* Picture, int64_t TimeMs);
    void GiveBack(MoviePicture* Picture);
    void MarkFinished(int64_t DurationMs);
    void Cancel();

    // Worker: waits for the next job. A cancel goes before queued frames;
    // the finish comes after them.
    MovieJob Next();

private:
    struct QueuedPicture
    {
        MoviePicture* Picture = nullptr;
        int64_t TimeMs = 0;
    };

    MovieQueue() = default;

    std::vector<MoviePicture> Storage;

    std::mutex Lock;
    std::condition_variable Changed;
    std::vector<MoviePicture*> Free;      // capacity reserved for every picture
    std::vector<QueuedPicture> Ring;      // one slot per picture
    size_t Head = 0;
    size_t Queued = 0;
    bool Finishing = false;
    int64_t FinishAtMs = 0;
    bool Cancelled = false;
};
