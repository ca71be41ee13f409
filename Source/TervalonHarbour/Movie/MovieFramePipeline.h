#pragma once

// The worker's path from a queued block to the encoder: scaled into a
// movie-sized picture where it is not one already, converted to YUV, encoded.

#include "MovieFrame.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class MovieEncoder;
class MoviePicture;
class MovieWriter;

// The movie-sized picture a block is scaled into when it is not already one.
class ScaledPicture
{
public:
    ScaledPicture(int32_t MovieWidth, int32_t MovieHeight);

    // Null when memory runs out.
    const uint8_t* Scale(const MoviePicture& Block);
    size_t RowStride() const { return Stride; }

private:
    bool Allocate();

    int32_t Width;
    int32_t Height;
    size_t Stride;
    std::vector<uint8_t> Bytes;
};

// Converting a frame takes about as long as encoding one, so each frame is
// converted while the one before it is encoded: a frame then costs the
// slower of the two, not their sum.
class FramePipeline
{
public:
    FramePipeline(MovieEncoder& Encoder, MovieWriter& Writer);

    // Converts the block and encodes the frame before it; false when either fails.
    bool Take(const MoviePicture& Block, int64_t TimeMs);

    // Encodes the last converted frame, if any.
    bool EncodeWaiting();

private:
    struct ConvertedFrame
    {
        int Slot = 0;
        int64_t TimeMs = 0;
    };

    MovieEncoder& Encoder;
    MovieWriter& Writer;
    ScaledPicture Scaled;
    std::optional<ConvertedFrame> Waiting;
    int NextSlot = 0;
};
