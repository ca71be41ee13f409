/*
 * Cuts the centred part of a frame that matches the movie's shape and resamples it to the movie's
 * size. MovieCropFor works out the region in whole pixels, and CropAndScaleFrame picks one source
 * pixel for each movie pixel inside it.
 */
#include "MovieFrame.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
constexpr size_t BytesPerPixel = 4;

// Byte offsets are 64-bit: a 32768 x 32768 frame is 4 GiB.
const uint8_t* SourceRow(const uint8_t* Pixels, int32_t FrameWidth, int32_t Row)
{
    return Pixels + static_cast<size_t>(Row) * static_cast<size_t>(FrameWidth) * BytesPerPixel;
}

int32_t SourceRowFor(const MovieCrop& Crop, int32_t MovieHeight, int32_t Y)
{
    return Crop.Y0 + (Y * Crop.Height) / MovieHeight;
}
}

MovieCrop MovieCropFor(int32_t MovieWidth, int32_t MovieHeight, int32_t FrameWidth, int32_t FrameHeight)
{
    MovieCrop Crop;
    // A 1920 x 1080 frame for a 360 x 640 movie gives 360 * 1080 / 640 = 607 columns and all 1080
    // rows, starting at column 656. The lower bound of 1 matters for tiny frames, where the
    // division yields 0.
    Crop.Width = std::max(1, std::min(FrameWidth, (MovieWidth * FrameHeight) / MovieHeight));
    Crop.Height = std::max(1, std::min(FrameHeight, (MovieHeight * FrameWidth) / MovieWidth));
    Crop.X0 = (FrameWidth - Crop.Width) / 2;
    Crop.Y0 = (FrameHeight - Crop.Height) / 2;
    return Crop;
}

void CropAndScaleFrame(const uint8_t* Pixels, int32_t FrameWidth, int32_t FrameHeight,
                       uint8_t* Picture, int32_t MovieWidth, int32_t MovieHeight, size_t PictureStride)
{
    const MovieCrop Crop = MovieCropFor(MovieWidth, MovieHeight, FrameWidth, FrameHeight);
    const size_t RowBytes = static_cast<size_t>(MovieWidth) * BytesPerPixel;

    // Equal widths need no column sampling, so whole rows are copied. A 1920 x 1200 frame for a
    // 1920 x 1080 movie takes this path, starting at row 60.
    if (Crop.Width == MovieWidth)
    {
        for (int32_t Y = 0; Y < MovieHeight; ++Y)
        {
            const uint8_t* Row = SourceRow(Pixels, FrameWidth, SourceRowFor(Crop, MovieHeight, Y));
            std::memcpy(Picture + static_cast<size_t>(Y) * PictureStride, Row + static_cast<size_t>(Crop.X0) * BytesPerPixel, RowBytes);
        }
        return;
    }

    // Every movie row samples the same source columns; work them out once.
    std::vector<size_t> ColumnOffsets(static_cast<size_t>(MovieWidth));
    // With that 607-column crop, movie column 359 reads source column 656 + 605 = 1261, still
    // inside the region.
    for (int32_t X = 0; X < MovieWidth; ++X)
        ColumnOffsets[static_cast<size_t>(X)] = static_cast<size_t>(Crop.X0 + (X * Crop.Width) / MovieWidth) * BytesPerPixel;

    for (int32_t Y = 0; Y < MovieHeight; ++Y)
    {
        const uint8_t* Row = SourceRow(Pixels, FrameWidth, SourceRowFor(Crop, MovieHeight, Y));
        uint8_t* Out = Picture + static_cast<size_t>(Y) * PictureStride;
        for (const size_t Offset : ColumnOffsets)
        {
            std::memcpy(Out, Row + Offset, BytesPerPixel);
            Out += BytesPerPixel;
        }
    }
}
