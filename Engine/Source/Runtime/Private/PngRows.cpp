#include "PngRows.h"

#include <png.h>

#include <algorithm>
#include <cstring>

namespace
{
struct FSource
{
	const uint8* Data = nullptr;
	size_t Size = 0;
	size_t At = 0;
};

void ReadSource(png_structp Png, png_bytep Out, size_t Count)
{
	FSource& Source = *static_cast<FSource*>(png_get_io_ptr(Png));
	if (Source.Size - Source.At < Count) png_error(Png, "truncated");
	std::memcpy(Out, Source.Data + Source.At, Count);
	Source.At += Count;
}

void Quiet(png_structp, png_const_charp)
{
}

[[noreturn]] void Fail(png_structp Png, png_const_charp)
{
	png_longjmp(Png, 1);
}

// Pictures rarely shrink to less than an eighth in a PNG; a file that claims far more pixels
// than that gets its memory only as its rows really decode.
constexpr size_t PlausibleRatio = 8;

// One pass of an interlaced image (or the whole of a plain one): its size in pixels.
struct FPass
{
	uint32 Columns = 0;
	uint32 Rows = 0;
};

FPass PassOf(uint32 Width, uint32 Height, bool bInterlaced, int Pass)
{
	if (!bInterlaced) return Pass == 0 ? FPass{Width, Height} : FPass{};
	return FPass{PNG_PASS_COLS(Width, Pass), PNG_PASS_ROWS(Height, Pass)};
}

// The transforms libpng's simplified reader sets for 8-bit sRGB RGBA output.
void AskForRgba(png_structp Png, png_infop Info)
{
	const png_byte Colour = png_get_color_type(Png, Info);
	const bool bSixteen = png_get_bit_depth(Png, Info) == 16;
	const bool bAlpha = (Colour & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(Png, Info, PNG_INFO_tRNS) != 0;
	png_set_expand(Png);
	if ((Colour & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(Png);
	png_set_alpha_mode_fixed(Png, PNG_ALPHA_PNG, bSixteen ? PNG_GAMMA_LINEAR : PNG_DEFAULT_sRGB);
	if (bSixteen) png_set_scale_16(Png);
	if (!bAlpha) png_set_add_alpha(Png, 0xff, PNG_FILLER_AFTER);
	png_set_alpha_mode_fixed(Png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
}

// Appends one decoded row, growing the buffer by doubling but never past the whole image.
void AppendRow(TArray<uint8>& Rows, const TArray<uint8>& Row, size_t RowBytes, size_t WholeImage)
{
	const size_t Used = static_cast<size_t>(Rows.Num());
	if (Used + RowBytes > static_cast<size_t>(Rows.Max()))
	{
		Rows.Reserve(static_cast<int32>(std::min(WholeImage, std::max(Used + RowBytes, 2 * static_cast<size_t>(Rows.Max())))));
	}
	Rows.Append(Row.GetData(), static_cast<int32>(RowBytes));
}

// Places the passes, stored one after another, at their pixels of the full image.
void Deinterlace(const TArray<uint8>& Passes, uint32 Width, uint32 Height, TArray<uint8>& Out)
{
	Out.SetNumUninitialized(static_cast<int32>(size_t(Width) * Height * 4));
	const uint8* From = Passes.GetData();
	for (int Pass = 0; Pass < 7; ++Pass)
	{
		const FPass Size = PassOf(Width, Height, true, Pass);
		if (Size.Columns == 0) continue;
		for (uint32 Row = 0; Row < Size.Rows; ++Row)
		{
			const size_t Y = PNG_ROW_FROM_PASS_ROW(Row, Pass);
			for (uint32 Column = 0; Column < Size.Columns; ++Column, From += 4)
			{
				std::memcpy(Out.GetData() + (Y * Width + PNG_COL_FROM_PASS_COL(Column, Pass)) * 4, From, 4);
			}
		}
	}
}

struct FReader
{
	png_structp Png = nullptr;
	png_infop Info = nullptr;
	uint32 Width = 0;
	uint32 Height = 0;
	bool bInterlaced = false;
	// libpng writes every row at the image's full width, even a narrow pass's.
	TArray<uint8> Row;
	// The rows decoded so far, pass after pass.
	TArray<uint8> Rows;
};

// Reads header and rows; libpng leaves through a long jump on any error, so nothing that
// needs destroying begins its life in the frames it can jump over.
bool ReadRows(FReader& Reader, size_t FileSize, uint32 MaxSide)
{
	if (setjmp(png_jmpbuf(Reader.Png))) return false;
	png_set_benign_errors(Reader.Png, 1);
	png_read_info(Reader.Png, Reader.Info);
	Reader.Width = png_get_image_width(Reader.Png, Reader.Info);
	Reader.Height = png_get_image_height(Reader.Png, Reader.Info);
	if (Reader.Width == 0 || Reader.Height == 0 || Reader.Width > MaxSide || Reader.Height > MaxSide) return false;
	Reader.bInterlaced = png_get_interlace_type(Reader.Png, Reader.Info) != PNG_INTERLACE_NONE;
	AskForRgba(Reader.Png, Reader.Info);
	// Without interlace handling libpng hands over each pass as a small image of its own.
	png_read_update_info(Reader.Png, Reader.Info);
	const size_t RowBytes = size_t(Reader.Width) * 4;
	if (png_get_rowbytes(Reader.Png, Reader.Info) != RowBytes) return false;
	Reader.Row.SetNumUninitialized(static_cast<int32>(RowBytes));
	// Room at first for what a file of this size plausibly holds; more only as rows arrive.
	const size_t WholeImage = RowBytes * Reader.Height;
	Reader.Rows.Reserve(static_cast<int32>(std::min(WholeImage, std::max(RowBytes, FileSize * PlausibleRatio))));
	for (int Pass = 0; Pass < 7; ++Pass)
	{
		const FPass Size = PassOf(Reader.Width, Reader.Height, Reader.bInterlaced, Pass);
		if (Size.Columns == 0) continue;
		for (uint32 Row = 0; Row < Size.Rows; ++Row)
		{
			png_read_row(Reader.Png, Reader.Row.GetData(), nullptr);
			AppendRow(Reader.Rows, Reader.Row, size_t(Size.Columns) * 4, WholeImage);
		}
	}
	return true;
}
}

namespace TervalonPng
{
bool DecodeRgba(const uint8* Data, size_t Size, uint32 MaxSide, int32& OutWidth, int32& OutHeight, TArray<uint8>& Out)
{
	if (Size < 8 || png_sig_cmp(Data, 0, 8) != 0) return false;
	FReader Reader;
	Reader.Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Quiet);
	if (!Reader.Png) return false;
	Reader.Info = png_create_info_struct(Reader.Png);
	FSource Source{Data, Size, 0};
	png_set_read_fn(Reader.Png, &Source, ReadSource);
	const bool bRead = Reader.Info && ReadRows(Reader, Size, MaxSide);
	png_destroy_read_struct(&Reader.Png, &Reader.Info, nullptr);
	if (!bRead) return false;
	if (Reader.bInterlaced)
	{
		TArray<uint8> Image;
		Deinterlace(Reader.Rows, Reader.Width, Reader.Height, Image);
		Reader.Rows = std::move(Image);
	}
	OutWidth = static_cast<int32>(Reader.Width);
	OutHeight = static_cast<int32>(Reader.Height);
	Out = std::move(Reader.Rows);
	return true;
}
}
