#pragma once

// The movie's worker thread: scales and encodes the queued pictures and finishes or
// abandons the file. It holds its own references to everything it touches,
// so a caller that stops waiting for it can free its handle safely.

#include <memory>
#include <semaphore>

class MovieEncoder;
class MovieQueue;
class MovieWriter;

struct MovieWorkerState
{
    std::shared_ptr<MovieWriter> Writer;
    std::shared_ptr<MovieEncoder> Input;
    std::shared_ptr<MovieQueue> Adaptor;
    // Released once the file is closed after a finish.
    std::shared_ptr<std::binary_semaphore> Finished;
};

void RunMovieWorker(MovieWorkerState State);
