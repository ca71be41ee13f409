#pragma once

// Crop and scale of a window screenshot into a movie picture: the largest
// centred region of the frame with the movie's aspect ratio (rounded down),
// scaled by nearest neighbour, no filtering and no borders.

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

// Fills MovieWidth x MovieHeight BGRA pixels of Picture, whose rows lie
// PictureStride bytes apart; only the first MovieWidth * 4 bytes of a row are
// written. Pixels is the frame, tightly packed BGRA rows.
void CropAndScaleFrame(const uint8_t* Pixels, int32_t FrameWidth, int32_t FrameHeight,
                       uint8_t* Picture, int32_t MovieWidth, int32_t MovieHeight, size_t PictureStride);
