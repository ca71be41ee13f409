/*
 * Checks the arithmetic that cuts a centred region out of a frame and scales it to the movie size,
 * without encoding anything. Frames whose pixels store their own column and row go through the
 * copy and scale steps, and the resulting picture is read back to see where each pixel came from.
 * The results are held against tables of expected numbers, against the bounds of the crop, and
 * against a plain per-pixel version of the rule. Two last tests cover a frame that needs no
 * scaling and one of 4 GiB.
 */
#include "MovieFrame.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstring>
#include <ostream>
#include <vector>

namespace
{
// The two steps as a movie runs them: the game thread copies the sampled
// block, the worker scales it into the picture.
void CropAndScaleFrame(const uint8_t* Pixels, int32_t FrameWidth, int32_t FrameHeight,
                       uint8_t* Picture, int32_t MovieWidth, int32_t MovieHeight, size_t PictureStride)
{
    // The same crop must go into both the block size and the copy, because the block is allocated
    // to exactly that size at four bytes a pixel.
    const MovieCrop Crop = MovieCropFor(MovieWidth, MovieHeight, FrameWidth, FrameHeight);
    const MovieBlockSize Size = MovieBlockSizeFor(Crop, MovieHeight);
    std::vector<uint8_t> Block(static_cast<size_t>(Size.Width) * static_cast<size_t>(Size.Height) * 4);
    CopySampledBlock(Pixels, FrameWidth, Crop, MovieHeight, Block.data());
    ScaleSampledBlock(Block.data(), Size, Picture, MovieWidth, MovieHeight, PictureStride);
}

// The crop-and-scale rule pixel by pixel, straight from its definition, as
// the game thread used to run it.
void CropAndScaleByTheRule(const uint8_t* Pixels, int32_t FrameWidth, int32_t FrameHeight,
                           uint8_t* Picture, int32_t MovieWidth, int32_t MovieHeight, size_t PictureStride)
{
    const MovieCrop Crop = MovieCropFor(MovieWidth, MovieHeight, FrameWidth, FrameHeight);
    for (int32_t Y = 0; Y < MovieHeight; ++Y)
        for (int32_t X = 0; X < MovieWidth; ++X)
        {
            // Division cuts the fraction off, so a sample stays inside the crop. For 2560 x 1440
            // into 360 x 640, X = 359 gives 359 * 810 / 360 = 807, plus 875 is column 1682. The
            // product fits 32 bits even for a crop 32768 wide.
            const size_t SourceX = static_cast<size_t>(Crop.X0 + (X * Crop.Width) / MovieWidth);
            const size_t SourceY = static_cast<size_t>(Crop.Y0 + (Y * Crop.Height) / MovieHeight);
            // Rows of the movie are PictureStride bytes apart and may have padding, while rows of
            // the frame follow each other directly.
            std::memcpy(Picture + static_cast<size_t>(Y) * PictureStride + static_cast<size_t>(X) * 4,
                        Pixels + (SourceY * static_cast<size_t>(FrameWidth) + SourceX) * 4, 4);
        }
}

struct SizeCase
{
    int32_t MovieWidth, MovieHeight, FrameWidth, FrameHeight;

    // Also prints the cases derived from this type, so their test output names the frame and movie
    // sizes.
    friend std::ostream& operator<<(std::ostream& Out, const SizeCase& Case)
    {
        return Out << Case.FrameWidth << " x " << Case.FrameHeight << " into " << Case.MovieWidth << " x " << Case.MovieHeight;
    }
};

// The table rows put the base sizes in inner braces, followed by the expected values in this
// order: both sizes first, then both offsets.
struct CropCase : SizeCase
{
    int32_t CropWidth, CropHeight, X0, Y0;
};

using MovieCropTest = ::testing::TestWithParam<CropCase>;

TEST_P(MovieCropTest, TakesTheLargestCentredRegionOfTheMovieShape)
{
    const CropCase& Case = GetParam();
    const MovieCrop Crop = MovieCropFor(Case.MovieWidth, Case.MovieHeight, Case.FrameWidth, Case.FrameHeight);
    EXPECT_EQ(Crop.Width, Case.CropWidth);
    EXPECT_EQ(Crop.Height, Case.CropHeight);
    EXPECT_EQ(Crop.X0, Case.X0);
    EXPECT_EQ(Crop.Y0, Case.Y0);
}

// A 32768 x 32768 frame for 1920 x 1080 keeps 32768 * 1080 / 1920 = 18432 rows and starts at
// (32768 - 18432) / 2 = 7168. An odd remainder is rounded down: 1923 columns leave 3 over, so the
// crop starts at 1. For the 1 x 1 frame, 360 / 640 of a column would round to zero, yet the crop
// keeps one.
INSTANTIATE_TEST_SUITE_P(FrameSizes, MovieCropTest, ::testing::Values(
    CropCase{{360, 640, 2560, 1440}, 810, 1440, 875, 0},
    CropCase{{1920, 1080, 1000, 1000}, 1000, 562, 0, 219},
    CropCase{{1920, 1080, 1920, 1080}, 1920, 1080, 0, 0},
    CropCase{{1920, 1080, 3840, 2160}, 3840, 2160, 0, 0},
    CropCase{{1920, 1080, 1923, 1080}, 1920, 1080, 1, 0},
    CropCase{{360, 640, 1, 1}, 1, 1, 0, 0},
    CropCase{{1920, 1080, 32768, 1}, 1, 1, 16383, 0},
    CropCase{{360, 640, 1, 32768}, 1, 1, 0, 16383},
    CropCase{{1920, 1080, 32768, 32768}, 32768, 18432, 0, 7168},
    CropCase{{360, 640, 32768, 32768}, 18432, 32768, 7168, 0}));

// Each pixel carries its own column and row, so a movie pixel tells where
// it was sampled from.
std::vector<uint8_t> CoordinateFrame(int32_t Width, int32_t Height)
{
    std::vector<uint8_t> Pixels(static_cast<size_t>(Width) * static_cast<size_t>(Height) * 4);
    size_t Offset = 0;
    for (int32_t Y = 0; Y < Height; ++Y)
        for (int32_t X = 0; X < Width; ++X, Offset += 4)
        {
            // Column and row take two bytes each, low byte first: column 1682 is stored as 146 and
            // 6, since 6 * 256 + 146 = 1682. This holds for coordinates up to 65535.
            Pixels[Offset] = static_cast<uint8_t>(X);
            Pixels[Offset + 1] = static_cast<uint8_t>(X >> 8);
            Pixels[Offset + 2] = static_cast<uint8_t>(Y);
            Pixels[Offset + 3] = static_cast<uint8_t>(Y >> 8);
        }
    return Pixels;
}

// A pixel that was never written reads back as column and row 0xEEEE = 61166, beyond any frame in
// the tables, so it fails the bounds check too.
constexpr uint8_t Padding = 0xEE;
constexpr size_t PaddingBytes = 64;

struct Picture
{
    int32_t Width = 0;
    int32_t Height = 0;
    // Must stay declared before Bytes: members are initialised in declaration order, and the size
    // of Bytes is computed from Stride. A picture 360 wide has 360 * 4 + 64 = 1504 bytes a row.
    size_t Stride = 0;
    std::vector<uint8_t> Bytes;

    Picture(int32_t W, int32_t H)
        : Width(W), Height(H), Stride(static_cast<size_t>(W) * 4 + PaddingBytes),
          Bytes(Stride * static_cast<size_t>(H), Padding)
    {
    }
    const uint8_t* At(int32_t X, int32_t Y) const { return &Bytes[static_cast<size_t>(Y) * Stride + static_cast<size_t>(X) * 4]; }
    // Puts the two bytes written by CoordinateFrame together again, which gives the frame column
    // this movie pixel was copied from.
    int32_t SourceX(int32_t X, int32_t Y) const { return At(X, Y)[0] | (At(X, Y)[1] << 8); }
    int32_t SourceY(int32_t X, int32_t Y) const { return At(X, Y)[2] | (At(X, Y)[3] << 8); }
};

Picture ScaledCoordinates(int32_t MovieWidth, int32_t MovieHeight, int32_t FrameWidth, int32_t FrameHeight)
{
    const std::vector<uint8_t> Frame = CoordinateFrame(FrameWidth, FrameHeight);
    Picture Out(MovieWidth, MovieHeight);
    CropAndScaleFrame(Frame.data(), FrameWidth, FrameHeight, Out.Bytes.data(), MovieWidth, MovieHeight, Out.Stride);
    return Out;
}

struct SampleCase : SizeCase
{
    // X and Y are a position in the movie; SourceX and SourceY are the position in the whole
    // frame, with the crop offset included.
    int32_t X, Y, SourceX, SourceY;
};

using MovieSampleTest = ::testing::TestWithParam<SampleCase>;

TEST_P(MovieSampleTest, MoviePixelComesFromTheNearestSourcePixelOfTheCrop)
{
    const SampleCase& Case = GetParam();
    const Picture Out = ScaledCoordinates(Case.MovieWidth, Case.MovieHeight, Case.FrameWidth, Case.FrameHeight);
    EXPECT_EQ(Out.SourceX(Case.X, Case.Y), Case.SourceX);
    EXPECT_EQ(Out.SourceY(Case.X, Case.Y), Case.SourceY);
}

// For the middle of the square frame, row 540 gives 540 * 562 / 1080 = 281, plus the offset 219 is
// 500. The last row gives 1079 * 562 / 1080 = 561, plus 219 is 780, the last row of the crop.
INSTANTIATE_TEST_SUITE_P(FrameSizes, MovieSampleTest, ::testing::Values(
    SampleCase{{360, 640, 2560, 1440}, 0, 0, 875, 0},
    SampleCase{{360, 640, 2560, 1440}, 180, 320, 1280, 720},
    SampleCase{{360, 640, 2560, 1440}, 359, 639, 1682, 1437},
    SampleCase{{1920, 1080, 1000, 1000}, 0, 0, 0, 219},
    SampleCase{{1920, 1080, 1000, 1000}, 960, 540, 500, 500},
    SampleCase{{1920, 1080, 1000, 1000}, 1919, 1079, 999, 780},
    SampleCase{{1920, 1080, 3840, 2160}, 1, 1, 2, 2},
    SampleCase{{1920, 1080, 3840, 2160}, 1919, 1079, 3838, 2158},
    SampleCase{{1920, 1080, 1923, 1080}, 0, 0, 1, 0},
    SampleCase{{1920, 1080, 1923, 1080}, 1919, 1079, 1920, 1079},
    SampleCase{{1920, 1080, 32768, 1}, 1919, 1079, 16383, 0},
    SampleCase{{360, 640, 1, 32768}, 359, 639, 0, 16383},
    SampleCase{{360, 640, 1, 1}, 359, 639, 0, 0}));

using MovieCropBoundsTest = ::testing::TestWithParam<SizeCase>;

// Columns and rows outside the crop never reach the movie, and nothing past
// a movie row's pixels is written.
TEST_P(MovieCropBoundsTest, EverySampleLiesInsideTheCropAndRowPaddingIsUntouched)
{
    const SizeCase& Case = GetParam();
    const MovieCrop Crop = MovieCropFor(Case.MovieWidth, Case.MovieHeight, Case.FrameWidth, Case.FrameHeight);
    const Picture Out = ScaledCoordinates(Case.MovieWidth, Case.MovieHeight, Case.FrameWidth, Case.FrameHeight);

    for (int32_t Y = 0; Y < Out.Height; ++Y)
    {
        for (int32_t X = 0; X < Out.Width; ++X)
        {
            const int32_t SourceX = Out.SourceX(X, Y);
            const int32_t SourceY = Out.SourceY(X, Y);
            // The crop is a half-open range: with X0 = 875 and a width of 810, columns 875 to 1684
            // pass and 1685 fails.
            ASSERT_GE(SourceX, Crop.X0) << X << "," << Y;
            ASSERT_LT(SourceX, Crop.X0 + Crop.Width) << X << "," << Y;
            ASSERT_GE(SourceY, Crop.Y0) << X << "," << Y;
            ASSERT_LT(SourceY, Crop.Y0 + Crop.Height) << X << "," << Y;
        }
        // Points just past the last pixel of the row, at the first of the 64 padding bytes.
        const uint8_t* RowEnd = Out.At(0, Y) + static_cast<size_t>(Out.Width) * 4;
        for (size_t Byte = 0; Byte < PaddingBytes; ++Byte)
            ASSERT_EQ(RowEnd[Byte], Padding) << "row " << Y;
    }
}

// Window shapes wider, narrower and equal to the movie's, odd sizes, and
// frames smaller and larger than the movie.
const SizeCase FrameSizeTable[] = {
    SizeCase{360, 640, 1920, 1080},
    SizeCase{360, 640, 1280, 720},
    SizeCase{360, 640, 2560, 1440},
    SizeCase{360, 640, 3840, 2160},
    SizeCase{360, 640, 360, 640},
    SizeCase{360, 640, 361, 640},
    SizeCase{360, 640, 361, 641},
    SizeCase{360, 640, 720, 1280},
    SizeCase{360, 640, 300, 2000},
    SizeCase{360, 640, 1, 1},
    SizeCase{360, 640, 2, 3},
    SizeCase{1920, 1080, 1920, 1080},
    SizeCase{1920, 1080, 1280, 720},
    SizeCase{1920, 1080, 3840, 2160},
    SizeCase{1920, 1080, 2560, 1440},
    SizeCase{1920, 1080, 1000, 1000},
    SizeCase{1920, 1080, 1923, 1080},
    SizeCase{1920, 1080, 1921, 1081},
    SizeCase{1920, 1080, 3440, 1440},
    SizeCase{1920, 1080, 1080, 1920},
    SizeCase{1920, 1080, 2, 3},
};

// The split-scale test runs over the same table, so a size added there is checked for its bounds
// and against the rule.
INSTANTIATE_TEST_SUITE_P(FrameSizes, MovieCropBoundsTest, ::testing::ValuesIn(FrameSizeTable));

using MovieSplitScaleTest = ::testing::TestWithParam<SizeCase>;

TEST_P(MovieSplitScaleTest, CopyThenScaleGivesThePictureOfTheRulePixelForPixel)
{
    const SizeCase& Case = GetParam();
    const std::vector<uint8_t> Frame = CoordinateFrame(Case.FrameWidth, Case.FrameHeight);
    Picture Split(Case.MovieWidth, Case.MovieHeight);
    Picture Rule(Case.MovieWidth, Case.MovieHeight);
    CropAndScaleFrame(Frame.data(), Case.FrameWidth, Case.FrameHeight, Split.Bytes.data(), Case.MovieWidth, Case.MovieHeight, Split.Stride);
    CropAndScaleByTheRule(Frame.data(), Case.FrameWidth, Case.FrameHeight, Rule.Bytes.data(), Case.MovieWidth, Case.MovieHeight, Rule.Stride);
    // Compares the whole buffers. Both start out filled with the padding value, so a stray write
    // by either one after the end of a row would differ as well.
    EXPECT_TRUE(Split.Bytes == Rule.Bytes);
}

INSTANTIATE_TEST_SUITE_P(FrameSizes, MovieSplitScaleTest, ::testing::ValuesIn(FrameSizeTable));

TEST(MovieFrameTest, FrameOfTheMovieSizeIsCopiedUnchanged)
{
    std::vector<uint8_t> Frame(1920 * 1080 * 4);
    // Index * 7 alone repeats every 256 bytes, and a row of 7680 bytes is exactly 30 such runs, so
    // all rows would look the same. The second term shifts the pattern, so a row taken from the
    // wrong place shows.
    for (size_t Index = 0; Index < Frame.size(); ++Index)
        Frame[Index] = static_cast<uint8_t>(Index * 7 + Index / 4099);
    std::vector<uint8_t> Out(Frame.size(), 0);

    // The stride is exactly one row of pixels, so there is no padding and the two buffers can be
    // compared whole.
    CropAndScaleFrame(Frame.data(), 1920, 1080, Out.data(), 1920, 1080, 1920 * 4);
    EXPECT_EQ(Out, Frame);
}

// A 32768 x 32768 frame is 4 GiB: its far rows lie beyond what 32-bit
// offsets reach. Untouched pages of the mapping read as zero and cost no memory.
TEST(MovieFrameTest, LargestFrameIsSampledAtItsFarCorner)
{
    constexpr size_t Side = 32768;
    // This is 4294967296, one more than the largest unsigned 32-bit number, so the product must be
    // computed in a 64-bit size_t.
    constexpr size_t Bytes = Side * Side * 4;
    void* Mapping = mmap(nullptr, Bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    // A system that refuses the mapping skips the test before the pointer is used.
    if (Mapping == MAP_FAILED)
        GTEST_SKIP() << "cannot map a 4 GiB frame here";
    auto* Frame = static_cast<uint8_t*>(Mapping);
    // Movie pixel (359, 639) of a 360 x 640 movie samples column 25548 of row 32716.
    const size_t Corner = (32716 * Side + 25548) * 4;
    // The crop is 18432 columns wide from column 7168: 359 * 18432 / 360 = 18380, plus 7168 is
    // 25548, and row 639 * 32768 / 640 is 32716. All four bytes differ from the zeros around them
    // and from the padding value.
    const uint8_t Marker[4] = {11, 22, 33, 44};
    std::memcpy(Frame + Corner, Marker, 4);

    Picture Out(360, 640);
    CropAndScaleFrame(Frame, static_cast<int32_t>(Side), static_cast<int32_t>(Side), Out.Bytes.data(), 360, 640, Out.Stride);
    // The picture owns its bytes, so the mapping can go before the checks and is released whether
    // or not they pass.
    munmap(Mapping, Bytes);

    EXPECT_EQ(std::memcmp(Out.At(359, 639), Marker, 4), 0);
    // The neighbour samples column 358 * 18432 / 360 + 7168 = 25497, which is untouched. A zero,
    // and not the padding value, shows that this pixel was written from the frame.
    EXPECT_EQ(Out.At(358, 639)[0], 0);
}
}
