/*
 * Cuts the centred region with the movie's shape out of a frame, then stretches it to movie size.
 * The crop decides the block size, and the copy and the scaling must agree on that size. Rows are
 * thinned during the copy when the crop is taller than the movie; columns are picked, and rows
 * repeated, during scaling.
 */
#include "MovieFrame.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
constexpr size_t BytesPerPixel = 4;

// Byte offsets are 64-bit: a 32768 x 32768 frame is 4 GiB.
size_t RowBytes(int32_t Width)
{
    return static_cast<size_t>(Width) * BytesPerPixel;
}

const uint8_t* PixelAt(const uint8_t* Pixels, int32_t FrameWidth, int32_t X, int32_t Y)
{
    return Pixels + static_cast<size_t>(Y) * RowBytes(FrameWidth) + RowBytes(X);
}

// Movie row Y samples crop row (Y * Crop.Height) / MovieHeight. Where the crop
// has at least as many rows as the movie those are all different, one block
// row each; otherwise the block holds every crop row.
bool BlockKeepsEveryCropRow(const MovieCrop& Crop, int32_t MovieHeight)
{
    return Crop.Height <= MovieHeight;
}
}

MovieCrop MovieCropFor(int32_t MovieWidth, int32_t MovieHeight, int32_t FrameWidth, int32_t FrameHeight)
{
    MovieCrop Crop;
    // The side that would overshoot is held to the frame. A 1920 x 1080 movie from a 1000 x 1000
    // frame gives width 1777, held to 1000, and height 562, so Y0 is 438 / 2 = 219. A very thin
    // frame can round a side to 0, hence the floor of 1.
    Crop.Width = std::max(1, std::min(FrameWidth, (MovieWidth * FrameHeight) / MovieHeight));
    Crop.Height = std::max(1, std::min(FrameHeight, (MovieHeight * FrameWidth) / MovieWidth));
    Crop.X0 = (FrameWidth - Crop.Width) / 2;
    Crop.Y0 = (FrameHeight - Crop.Height) / 2;
    return Crop;
}

MovieBlockSize MovieBlockSizeFor(const MovieCrop& Crop, int32_t MovieHeight)
{
    return MovieBlockSize{Crop.Width, std::min(Crop.Height, MovieHeight)};
}

void CopySampledBlock(const uint8_t* Pixels, int32_t FrameWidth, const MovieCrop& Crop, int32_t MovieHeight, uint8_t* Block)
{
    const MovieBlockSize Size = MovieBlockSizeFor(Crop, MovieHeight);
    const size_t BlockRow = RowBytes(Size.Width);
    // A single copy needs both conditions: no crop row skipped, and no frame pixels left between
    // the end of one crop row and the start of the next.
    if (BlockKeepsEveryCropRow(Crop, MovieHeight) && Crop.Width == FrameWidth)
    {
        std::memcpy(Block, PixelAt(Pixels, FrameWidth, 0, Crop.Y0), BlockRow * static_cast<size_t>(Size.Height));
        return;
    }
    for (int32_t Row = 0; Row < Size.Height; ++Row)
    {
        // With 2160 crop rows for 1080 movie rows, block row 1 comes from crop row 2.
        const int32_t SourceRow = BlockKeepsEveryCropRow(Crop, MovieHeight) ? Row : (Row * Crop.Height) / MovieHeight;
        std::memcpy(Block + static_cast<size_t>(Row) * BlockRow, PixelAt(Pixels, FrameWidth, Crop.X0, Crop.Y0 + SourceRow), BlockRow);
    }
}

void ScaleSampledBlock(const uint8_t* Block, MovieBlockSize Size,
                       uint8_t* Picture, int32_t MovieWidth, int32_t MovieHeight, size_t PictureStride)
{
    const size_t MovieRow = RowBytes(MovieWidth);
    // When the copy already thinned the rows, Size.Height equals MovieHeight and this yields Y
    // itself, so nothing is thinned twice.
    const auto BlockRowFor = [&](int32_t Y) { return PixelAt(Block, Size.Width, 0, (Y * Size.Height) / MovieHeight); };

    if (Size.Width == MovieWidth)
    {
        for (int32_t Y = 0; Y < MovieHeight; ++Y)
            std::memcpy(Picture + static_cast<size_t>(Y) * PictureStride, BlockRowFor(Y), MovieRow);
        return;
    }

    // Every movie row samples the same block columns; work them out once.
    std::vector<size_t> ColumnOffsets(static_cast<size_t>(MovieWidth));
    for (int32_t X = 0; X < MovieWidth; ++X)
        ColumnOffsets[static_cast<size_t>(X)] = RowBytes((X * Size.Width) / MovieWidth);

    for (int32_t Y = 0; Y < MovieHeight; ++Y)
    {
        const uint8_t* Row = BlockRowFor(Y);
        uint8_t* Out = Picture + static_cast<size_t>(Y) * PictureStride;
        for (const size_t Offset : ColumnOffsets)
        {
            std::memcpy(Out, Row + Offset, BytesPerPixel);
            Out += BytesPerPixel;
        }
    }
}
