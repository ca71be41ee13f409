#pragma once

// The H.264 encoder fed with BGRA pictures: converts each to YUV 4:2:0 in
// slices on several threads (alone, the conversion would take as long as a
// frame's share of the encoder), encodes it without B-frames and hands the packets to the writer, each
// lasting until the next frame's time and the last one until the movie's end.

#include <cstddef>
#include <cstdint>
#include <memory>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;
class MovieWriter;

class MovieEncoder
{
public:
    static std::unique_ptr<MovieEncoder> Create(int32_t Width, int32_t Height, bool GlobalHeader);
    ~MovieEncoder();
    MovieEncoder(const MovieEncoder&) = delete;
    MovieEncoder& operator=(const MovieEncoder&) = delete;

    const AVCodecContext& Context() const { return *Codec; }
    int32_t Width() const;
    int32_t Height() const;

    // Picture is Width x Height BGRA with rows Stride bytes apart.
    bool Encode(const uint8_t* Picture, size_t Stride, int64_t TimeMs, MovieWriter& Writer);

    // Drains the encoder; the movie then ends exactly at DurationMs.
    bool Flush(int64_t DurationMs, MovieWriter& Writer);

private:
    MovieEncoder() = default;
    bool Open(int32_t Width, int32_t Height, bool GlobalHeader);
    bool Convert(const uint8_t* Picture, size_t Stride);
    bool Drain(MovieWriter& Writer);
    bool HoldBack(MovieWriter& Writer);

    AVCodecContext* Codec = nullptr;
    SwsContext* Colour = nullptr;
    // The picture being converted, borrowed for the conversion only.
    AVFrame* Bgra = nullptr;
    AVFrame* Yuv = nullptr;
    AVPacket* Received = nullptr;
    // A packet's duration is known only when the next one arrives.
    AVPacket* Pending = nullptr;
    bool HasPending = false;
};
