// PNG import reads row by row. Every kind of PNG the importer took before still gives the
// very pixels libpng's simplified reader gives (the reader it used before), and a file that
// claims a huge image costs memory only for the rows it really holds.
#include "ImageUtils.h"
#include "PngChunks.h"
#include "Engine/Texture2D.h"

#include <gtest/gtest.h>
#include <png.h>

#include <sys/resource.h>

#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace
{
struct PngShape
{
	const char* Name;
	png_uint_32 Width = 7;
	png_uint_32 Height = 9;
	int Depth = 8;
	int Colour = PNG_COLOR_TYPE_RGB_ALPHA;
	bool bInterlaced = false;
	bool bTransparencyKey = false;
	// gAMA chunk value times 100000; 0 for none.
	int Gamma = 0;
	bool bSrgb = false;
	friend void PrintTo(const PngShape& Shape, std::ostream* Out) { *Out << Shape.Name; }
};

void Append(png_structp Png, png_bytep Data, size_t Count)
{
	static_cast<std::string*>(png_get_io_ptr(Png))->append(reinterpret_cast<const char*>(Data), Count);
}

void NoFlush(png_structp)
{
}

// A PNG of the shape with random samples (every bit pattern is valid in each format, since the
// palettes below are full).
std::string Encode(const PngShape& Shape)
{
	std::string Out;
	png_structp Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
	png_infop Info = png_create_info_struct(Png);
	png_set_write_fn(Png, &Out, Append, NoFlush);
	png_set_IHDR(Png, Info, Shape.Width, Shape.Height, Shape.Depth, Shape.Colour,
		Shape.bInterlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
	std::mt19937 Random(Shape.Width * 131 + Shape.Height * 7 + static_cast<unsigned>(Shape.Depth + Shape.Colour * 17));
	std::vector<png_color> Palette(1u << std::min(Shape.Depth, 8));
	std::vector<png_byte> Alphas(Palette.size());
	for (size_t Index = 0; Index < Palette.size(); ++Index)
	{
		Palette[Index] = {static_cast<png_byte>(Random()), static_cast<png_byte>(Random()), static_cast<png_byte>(Random())};
		Alphas[Index] = static_cast<png_byte>(Random());
	}
	if (Shape.Colour == PNG_COLOR_TYPE_PALETTE)
	{
		png_set_PLTE(Png, Info, Palette.data(), static_cast<int>(Palette.size()));
	}
	if (Shape.bTransparencyKey)
	{
		png_color_16 Key{};
		Key.gray = Key.red = Key.green = Key.blue = 1;
		png_set_tRNS(Png, Info, Alphas.data(), Shape.Colour == PNG_COLOR_TYPE_PALETTE ? static_cast<int>(Alphas.size()) : 0, &Key);
	}
	if (Shape.Gamma)
	{
		png_set_gAMA_fixed(Png, Info, Shape.Gamma);
	}
	if (Shape.bSrgb)
	{
		png_set_sRGB(Png, Info, PNG_sRGB_INTENT_PERCEPTUAL);
	}
	png_write_info(Png, Info);
	const size_t RowBytes = png_get_rowbytes(Png, Info);
	std::vector<png_byte> Pixels(RowBytes * Shape.Height);
	for (png_byte& Byte : Pixels)
	{
		// Small values, so that the transparency key of 1 is met now and then.
		Byte = static_cast<png_byte>(Random() % 4 == 0 ? (Shape.Depth == 16 ? 0 : 1) : Random());
	}
	std::vector<png_bytep> Rows(Shape.Height);
	for (png_uint_32 Row = 0; Row < Shape.Height; ++Row)
	{
		Rows[Row] = Pixels.data() + Row * RowBytes;
	}
	png_write_image(Png, Rows.data());
	png_write_end(Png, Info);
	png_destroy_write_struct(&Png, &Info);
	return Out;
}

TArray<uint8> Bytes(const std::string& Text)
{
	return TArray<uint8>(reinterpret_cast<const uint8*>(Text.data()), static_cast<int32>(Text.size()));
}

// What libpng's simplified reader makes of the bytes, as 8-bit sRGB RGBA.
bool Simplified(const std::string& File, png_uint_32& Width, png_uint_32& Height, std::vector<uint8>& Rgba)
{
	png_image Image{};
	Image.version = PNG_IMAGE_VERSION;
	if (!png_image_begin_read_from_memory(&Image, File.data(), File.size()))
	{
		return false;
	}
	Image.format = PNG_FORMAT_RGBA;
	Rgba.resize(PNG_IMAGE_SIZE(Image));
	Width = Image.width;
	Height = Image.height;
	return png_image_finish_read(&Image, nullptr, Rgba.data(), 0, nullptr) != 0;
}

const PngShape Shapes[] = {
	{"Rgba8", 7, 9},
	{"Rgb8", 7, 9, 8, PNG_COLOR_TYPE_RGB},
	{"Rgba16", 7, 9, 16},
	{"Rgb16", 5, 3, 16, PNG_COLOR_TYPE_RGB},
	{"Grey1", 13, 3, 1, PNG_COLOR_TYPE_GRAY},
	{"Grey2", 13, 3, 2, PNG_COLOR_TYPE_GRAY},
	{"Grey4", 13, 3, 4, PNG_COLOR_TYPE_GRAY},
	{"Grey8", 13, 3, 8, PNG_COLOR_TYPE_GRAY},
	{"Grey16", 13, 3, 16, PNG_COLOR_TYPE_GRAY},
	{"GreyAlpha8", 6, 6, 8, PNG_COLOR_TYPE_GRAY_ALPHA},
	{"GreyAlpha16", 6, 6, 16, PNG_COLOR_TYPE_GRAY_ALPHA},
	{"Palette1", 17, 2, 1, PNG_COLOR_TYPE_PALETTE},
	{"Palette4", 17, 2, 4, PNG_COLOR_TYPE_PALETTE},
	{"Palette8", 17, 2, 8, PNG_COLOR_TYPE_PALETTE},
	{"PaletteWithAlphas", 17, 2, 8, PNG_COLOR_TYPE_PALETTE, false, true},
	{"GreyWithKey", 9, 4, 8, PNG_COLOR_TYPE_GRAY, false, true},
	{"Grey16WithKey", 9, 4, 16, PNG_COLOR_TYPE_GRAY, false, true},
	{"RgbWithKey", 9, 4, 8, PNG_COLOR_TYPE_RGB, false, true},
	{"LinearGamma", 7, 5, 8, PNG_COLOR_TYPE_RGB, false, false, 100000},
	{"DarkGamma", 7, 5, 8, PNG_COLOR_TYPE_RGB_ALPHA, false, false, 70000},
	{"Sixteen-bitWithSrgbChunk", 7, 5, 16, PNG_COLOR_TYPE_RGB, false, false, 0, true},
	{"OnePixel", 1, 1},
	{"InterlacedOnePixel", 1, 1, 8, PNG_COLOR_TYPE_RGB_ALPHA, true},
	{"InterlacedRgba8", 33, 17, 8, PNG_COLOR_TYPE_RGB_ALPHA, true},
	{"InterlacedNarrow", 2, 11, 8, PNG_COLOR_TYPE_RGB, true},
	{"InterlacedFlat", 11, 2, 8, PNG_COLOR_TYPE_GRAY_ALPHA, true},
	{"InterlacedPalette2", 10, 10, 2, PNG_COLOR_TYPE_PALETTE, true, true},
	{"InterlacedGrey16", 9, 9, 16, PNG_COLOR_TYPE_GRAY, true},
	{"InterlacedRgba16", 9, 9, 16, PNG_COLOR_TYPE_RGB_ALPHA, true},
};

class PngFormats : public testing::TestWithParam<PngShape>
{
};

// An interlaced file is compared with its plain twin (the same samples written without
// interlacing): libpng's simplified reader gets interlaced 16-bit files wrong.
TEST_P(PngFormats, ImportAsLibpngsSimplifiedReaderDoes)
{
	const std::string File = Encode(GetParam());
	PngShape Plain = GetParam();
	Plain.bInterlaced = false;
	png_uint_32 Width = 0, Height = 0;
	std::vector<uint8> Expected;
	ASSERT_TRUE(Simplified(Encode(Plain), Width, Height, Expected));
	UTexture2D* Texture = FImageUtils::ImportBufferAsTexture2D(Bytes(File));
	ASSERT_TRUE(Texture);
	EXPECT_EQ(static_cast<int32>(Width), Texture->GetSizeX());
	EXPECT_EQ(static_cast<int32>(Height), Texture->GetSizeY());
	const TArray<uint8>& Pixels = Texture->GetPixelsRGBA();
	ASSERT_EQ(Expected.size(), static_cast<size_t>(Pixels.Num()));
	EXPECT_EQ(0, std::memcmp(Expected.data(), Pixels.GetData(), Expected.size()));
}

INSTANTIATE_TEST_SUITE_P(PngImport, PngFormats, testing::ValuesIn(Shapes), [](const auto& Info) {
	std::string Name = Info.param.Name;
	std::erase(Name, '-');
	return Name;
});

// Chunk offsets in files Encode writes: the header chunk first, then (for these shapes)
// the image data chunk.
using PngChunks::Signature;
constexpr size_t HeaderChunk = 25;
using PngChunks::WithChunkCrc;

// The header's width and height replaced, with the header's checksum made right again.
std::string Claiming(std::string File, uint32_t Width, uint32_t Height)
{
	for (int Byte = 0; Byte < 4; ++Byte)
	{
		File[16 + Byte] = static_cast<char>(Width >> (24 - 8 * Byte));
		File[20 + Byte] = static_cast<char>(Height >> (24 - 8 * Byte));
	}
	return WithChunkCrc(File, Signature);
}

struct HostileCase
{
	const char* Name;
	std::string File;
	friend void PrintTo(const HostileCase& Case, std::ostream* Out) { *Out << Case.Name; }
};

std::vector<HostileCase> HostileCases()
{
	const std::string Good = Encode({"Rgba8", 64, 64});
	std::string DamagedData = Good;
	DamagedData[Signature + HeaderChunk + 8 + 10] ^= 0x55;
	std::string DamagedButSummed = WithChunkCrc(DamagedData, Signature + HeaderChunk);
	const std::string Interlaced = Encode({"InterlacedRgba8", 64, 64, 8, PNG_COLOR_TYPE_RGB_ALPHA, true});
	return {
		{"HugeClaimWithFewRows", Claiming(Good, 16384, 16384)},
		{"HugeInterlacedClaim", Claiming(Interlaced, 16384, 16384)},
		{"TallClaim", Claiming(Good, 64, 16384)},
		{"WiderThanTheLimit", Claiming(Good, 16385, 64)},
		{"ZeroWidth", Claiming(Good, 0, 64)},
		{"CutInTheImageData", Good.substr(0, Good.size() / 2)},
		{"CutAfterTheHeader", Good.substr(0, Signature + HeaderChunk)},
		{"CutInTheSignature", Good.substr(0, 5)},
		{"ImageDataChecksumWrong", DamagedData},
		{"ImageDataDamaged", DamagedButSummed},
		{"NotAPng", "not a png at all, though long enough"},
	};
}

class PngHostile : public testing::TestWithParam<HostileCase>
{
};

TEST_P(PngHostile, IsRefused)
{
	int32 Width = -1, Height = -1;
	TArray<uint8> Rgba;
	Rgba.Add(7);
	EXPECT_FALSE(FImageUtils::DecodePNG(Bytes(GetParam().File), Width, Height, Rgba));
	EXPECT_EQ(-1, Width);
	EXPECT_EQ(1, Rgba.Num()) << "a refusal leaves the output alone";
	EXPECT_EQ(nullptr, FImageUtils::ImportBufferAsTexture2D(Bytes(GetParam().File)));
}

INSTANTIATE_TEST_SUITE_P(PngImport, PngHostile, testing::ValuesIn(HostileCases()), [](const auto& Info) { return std::string(Info.param.Name); });

// The smallest file that claims the largest image: a header of 16384 x 16384 and twelve bytes
// of compressed data, 69 bytes in all.
std::string TinyFileClaimingAHugeImage()
{
	const std::string Full = Claiming(Encode({"Rgba8", 64, 64}), 16384, 16384);
	std::string Tiny = Full.substr(0, Signature + HeaderChunk);
	Tiny += std::string("\0\0\0\x0cIDAT", 8) + Full.substr(Signature + HeaderChunk + 8, 12) + "0000";
	return WithChunkCrc(Tiny, Signature + HeaderChunk) + std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12);
}

// Lets the process take at most this much more memory from now on.
void LimitGrowth(long MiB)
{
	std::ifstream Status("/proc/self/status");
	long DataKiB = 0;
	for (std::string Line; std::getline(Status, Line);)
	{
		if (Line.rfind("VmData:", 0) == 0) DataKiB = std::stol(Line.substr(7));
	}
	const rlim_t Bytes = static_cast<rlim_t>(DataKiB + MiB * 1024) * 1024;
	const rlimit Limit{Bytes, Bytes};
	setrlimit(RLIMIT_DATA, &Limit);
}

// Ends the process with 0 when the file is refused, 1 when it decodes; an allocation beyond the
// limit ends it with an uncaught exception.
[[noreturn]] void ExitWithDecodeResult(const std::string& File, long LimitMiB)
{
	LimitGrowth(LimitMiB);
	int32 Width = 0;
	int32 Height = 0;
	TArray<uint8> Rgba;
	std::exit(FImageUtils::DecodePNG(Bytes(File), Width, Height, Rgba) ? 1 : 0);
}

TEST(PngImportDeathTest, AFileClaimingAHugeImageIsRefusedInUnder128MiB)
{
	const std::string Tiny = TinyFileClaimingAHugeImage();
	ASSERT_EQ(69u, Tiny.size());
	EXPECT_EXIT(ExitWithDecodeResult(Tiny, 128), testing::ExitedWithCode(0), "");
}

TEST(PngImport, ImagesOfTheWidestSideStillImport)
{
	for (png_uint_32 Height : {1u, 16u})
	{
		const std::string File = Encode({"Wide", 16384, Height, 8, PNG_COLOR_TYPE_RGB});
		png_uint_32 Width = 0, ExpectedHeight = 0;
		std::vector<uint8> Expected;
		ASSERT_TRUE(Simplified(File, Width, ExpectedHeight, Expected));
		int32 DecodedWidth = 0, DecodedHeight = 0;
		TArray<uint8> Rgba;
		ASSERT_TRUE(FImageUtils::DecodePNG(Bytes(File), DecodedWidth, DecodedHeight, Rgba)) << Height;
		EXPECT_EQ(16384, DecodedWidth);
		EXPECT_EQ(static_cast<int32>(Height), DecodedHeight);
		ASSERT_EQ(Expected.size(), static_cast<size_t>(Rgba.Num()));
		EXPECT_EQ(0, std::memcmp(Expected.data(), Rgba.GetData(), Expected.size()));
	}
}
}
