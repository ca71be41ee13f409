// A PNG imported as a texture, from any file. An imported image has a side from 1 to 16384 and
// its pixels, written again by the engine's PNG writer, import to the same pixels. Each input is
// imported twice: as it is, and with its chunk CRCs made right (PngChunks.h).
#include "FuzzCheck.h"
#include "FuzzFile.h"
#include "PngChunks.h"

#include "ImageUtils.h"
#include "UObject/ObjectPool.h"

namespace
{
constexpr int32 MaxSide = 16384;
// Re-encoding a big image would only slow the fuzzer down.
constexpr int32 MaxCheckedPixels = 1 << 16;

void CheckRewrite(int32 Width, int32 Height, const TArray<uint8>& Rgba)
{
	TArray<FColor> Colours;
	for (int32 I = 0; I < Width * Height; ++I)
	{
		Colours.Add(FColor(Rgba[I * 4], Rgba[I * 4 + 1], Rgba[I * 4 + 2], Rgba[I * 4 + 3]));
	}
	TArray<uint8> Png;
	FUZZ_CHECK(FImageUtils::PNGCompressImageArray(Width, Height, Colours, Png));
	int32 AgainWidth = 0, AgainHeight = 0;
	TArray<uint8> Again;
	FUZZ_CHECK(FImageUtils::DecodePNG(Png, AgainWidth, AgainHeight, Again));
	FUZZ_CHECK(AgainWidth == Width && AgainHeight == Height && Again == Rgba);
}

void CheckImport(const std::string& Bytes)
{
	const FString File(FuzzFile::Write(Bytes, "import.png").string());
	if (UTexture2D* Texture = FImageUtils::ImportFileAsTexture2D(File))
	{
		const int32 Width = Texture->GetSizeX(), Height = Texture->GetSizeY();
		FUZZ_CHECK(Width >= 1 && Width <= MaxSide && Height >= 1 && Height <= MaxSide);
		FUZZ_CHECK(Texture->GetPixelsRGBA().Num() == Width * Height * 4);
		if (Width * Height <= MaxCheckedPixels)
		{
			CheckRewrite(Width, Height, Texture->GetPixelsRGBA());
		}
	}
	TervalonObjects::CollectGarbage();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	const std::string Bytes(reinterpret_cast<const char*>(data), size);
	CheckImport(Bytes);
	CheckImport(PngChunks::WithAllChunkCrcs(Bytes));
	return 0;
}
