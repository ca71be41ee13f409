#pragma once

// The pool of BGRA pictures between the game thread and the movie's worker.
// The game thread fills a free picture and queues it; the worker encodes it
// and gives it back. When every picture is queued the encoder is behind and
// the game drops the frame instead of waiting.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

struct MovieJob
{
    enum class Kind
    {
        Frame,  // encode Picture, shown from TimeMs
        Finish, // end the movie at TimeMs
        Cancel, // abandon the movie
    };
    Kind What = Kind::Cancel;
    uint8_t* Picture = nullptr;
    int64_t TimeMs = 0;
};

class MovieQueue
{
public:
    static std::unique_ptr<MovieQueue> Create(int32_t Width, int32_t Height, size_t Pictures);
    MovieQueue(const MovieQueue&) = delete;
    MovieQueue& operator=(const MovieQueue&) = delete;

    size_t Stride() const { return RowStride; }

    // Game thread. TakePicture answers null while the worker is behind.
    uint8_t* TakePicture();
    void Append(uint8_t* Picture, int64_t TimeMs);
    void GiveBack(uint8_t* Picture);
    void MarkFinished(int64_t DurationMs);
    void Cancel();

    // Worker: waits for the next job. A cancel goes before queued frames;
    // the finish comes after them.
    MovieJob Next();

private:
    struct QueuedPicture
    {
        uint8_t* Picture = nullptr;
        int64_t TimeMs = 0;
    };

    MovieQueue() = default;

    size_t RowStride = 0;
    std::vector<std::unique_ptr<uint8_t[]>> Storage;

    std::mutex Lock;
    std::condition_variable Changed;
    std::vector<uint8_t*> Free;           // capacity reserved for every picture
    std::vector<QueuedPicture> Ring;      // one slot per picture
    size_t Head = 0;
    size_t Queued = 0;
    bool Finishing = false;
    int64_t FinishAtMs = 0;
    bool Cancelled = false;
};
