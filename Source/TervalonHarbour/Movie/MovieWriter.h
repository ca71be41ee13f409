#pragma once

// The MPEG-4 muxer and the file it writes. The file is created exclusively
// when writing starts, so a movie never replaces anything already there.

#include "MovieStatus.h"

#include <atomic>
#include <memory>

extern "C"
{
#include <libavutil/rational.h>
}

struct AVCodecContext;
struct AVFormatContext;
struct AVPacket;
struct AVStream;

class MovieWriter
{
public:
    static std::unique_ptr<MovieWriter> Create();
    ~MovieWriter();
    MovieWriter(const MovieWriter&) = delete;
    MovieWriter& operator=(const MovieWriter&) = delete;

    // The encoder must put its parameter sets in the container header.
    bool NeedsGlobalHeader() const;
    bool CanAddInput(const AVCodecContext& Encoder) const;
    bool AddInput(const AVCodecContext& Encoder);

    // Creates the file and writes the header; the status becomes Writing.
    // A file created here and left without a header is removed again.
    bool StartWriting(const char* Path);

    // Writes one packet whose times are in EncoderTimeBase.
    bool WritePacket(AVPacket& Packet, AVRational EncoderTimeBase);

    // Writes the index, flushes and closes the file; true when all of it worked.
    bool FinishWriting();

    // Closes the file as it stands (no index).
    bool CloseFile();

    MovieStatus Status() const { return State.load(); }
    // Moves the status only from the expected one, so a cancel and a
    // completion arriving together cannot both win.
    bool MoveStatus(MovieStatus From, MovieStatus To);

private:
    MovieWriter() = default;

    AVFormatContext* Format = nullptr;
    AVStream* Stream = nullptr;
    int File = -1;
    std::atomic<MovieStatus> State{MovieStatus::Unknown};
};
