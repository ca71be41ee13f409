#pragma once

// Crop and scale of a window screenshot into a movie picture: the largest
// centred region of the frame with the movie's aspect ratio (rounded down),
// scaled by nearest neighbour, no filtering and no borders.
//
// The work is split in two so the game thread only copies: it lifts the
// pixels the movie samples out of the frame with plain row copies (the
// "sampled block"), and the movie's worker scales that block into the picture.

#include <cstddef>
#include <cstdint>

struct MovieCrop
{
    int32_t Width = 1;
    int32_t Height = 1;
    int32_t X0 = 0;
    int32_t Y0 = 0;
};

// Frame sizes are 1 to 32768 on a side; movie sizes are positive.
MovieCrop MovieCropFor(int32_t MovieWidth, int32_t MovieHeight, int32_t FrameWidth, int32_t FrameHeight);

// The sampled block: the crop's columns and, of its rows, only those some
// movie row samples (every crop row when the movie has more rows than the crop).
struct MovieBlockSize
{
    int32_t Width = 1;
    int32_t Height = 1;
};

MovieBlockSize MovieBlockSizeFor(const MovieCrop& Crop, int32_t MovieHeight);

// Copies the sampled block of Pixels (the frame, tightly packed BGRA rows)
// into Block, tightly packed: one straight copy per row, or one for the whole
// block where its rows lie back to back in the frame.
void CopySampledBlock(const uint8_t* Pixels, int32_t FrameWidth, const MovieCrop& Crop, int32_t MovieHeight, uint8_t* Block);

// Fills MovieWidth x MovieHeight BGRA pixels of Picture, whose rows lie
// PictureStride bytes apart, from the whole Block by nearest neighbour; only
// the first MovieWidth * 4 bytes of a row are written.
void ScaleSampledBlock(const uint8_t* Block, MovieBlockSize Size,
                       uint8_t* Picture, int32_t MovieWidth, int32_t MovieHeight, size_t PictureStride);
