#pragma once

// The H.264 encoder fed with BGRA pictures: converts each to YUV 4:2:0 in
// slices on several threads, encodes it without B-frames and hands the
// packets to the writer, each lasting until the next frame's time and the
// last one until the movie's end.

#include <array>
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

    // Two pictures can be on their way at once: Convert into one slot may run
    // on one thread while Send encodes from the other on another.
    static constexpr int Slots = 2;

    // Converts Picture, Width x Height BGRA with rows Stride bytes apart,
    // into Slot.
    bool Convert(const uint8_t* Picture, size_t Stride, int Slot);

    // Encodes the picture converted into Slot, shown from TimeMs.
    bool Send(int Slot, int64_t TimeMs, MovieWriter& Writer);

    // Drains the encoder; the movie then ends exactly at DurationMs.
    bool Flush(int64_t DurationMs, MovieWriter& Writer);

private:
    MovieEncoder() = default;
    bool Open(int32_t Width, int32_t Height, bool GlobalHeader);
    bool Drain(MovieWriter& Writer);
    bool HoldBack(MovieWriter& Writer);

    AVCodecContext* Codec = nullptr;
    SwsContext* Colour = nullptr;
    // The picture being converted, borrowed for the conversion only.
    AVFrame* Bgra = nullptr;
    std::array<AVFrame*, Slots> Yuv{};
    AVPacket* Received = nullptr;
    // A packet's duration is known only when the next one arrives.
    AVPacket* Pending = nullptr;
    bool HasPending = false;
};
