/*
 * Turns PNG bytes into textures and colour arrays into PNG bytes. A file import loads the bytes,
 * decodes them to 8-bit RGBA and moves the pixels into a new texture; a failed stage returns null
 * before any texture is made. Both functions that create textures add them to the collectable
 * pool, so a caller keeps one alive by holding it in a TObjectPtr. Encoding is independent of
 * textures.
 */
#include "ImageUtils.h"

#include "Misc/FileHelper.h"
#include "PngRows.h"
#include "UObject/ObjectPool.h"

#include <png.h>

namespace
{
// At this limit an RGBA image takes 16384 × 16384 × 4 = 1,073,741,824 bytes, which still fits the
// int32 array sizes used here; doubling the limit would overflow them.
constexpr png_uint_32 MaxSide = 16384;
}

UTexture2D::UTexture2D() = default;

UTexture2D* UTexture2D::CreateTransient(int32 InSizeX, int32 InSizeY, EPixelFormat InFormat, const FName InName)
{
	if (InSizeX <= 0 || InSizeY <= 0 || InSizeX > int32(MaxSide) || InSizeY > int32(MaxSide)) return nullptr;
	UTexture2D* Texture = new UTexture2D();
	Texture->Rename(InName.IsNone() ? FName(TEXT("TransientTexture2D")) : InName, nullptr);
	TArray<uint8> Pixels;
	Pixels.SetNumZeroed(InSizeX * InSizeY * 4);
	Texture->SetPixels(InSizeX, InSizeY, std::move(Pixels));
	TervalonObjects::AddCollectable(Texture);
	return Texture;
}

void UTexture2D::SetPixels(int32 InSizeX, int32 InSizeY, TArray<uint8>&& Rgba)
{
	SizeX = InSizeX;
	SizeY = InSizeY;
	Pixels = std::move(Rgba);
	// Goes up with every replacement of the pixels, so a remembered number shows whether they have
	// changed since.
	++Revision;
}

bool FImageUtils::DecodePNG(const TArray<uint8>& Buffer, int32& OutWidth, int32& OutHeight, TArray<uint8>& OutRgba)
{
	return TervalonPng::DecodeRgba(Buffer.GetData(), static_cast<size_t>(Buffer.Num()), MaxSide, OutWidth, OutHeight, OutRgba);
}

UTexture2D* FImageUtils::ImportBufferAsTexture2D(const TArray<uint8>& Buffer)
{
	int32 Width = 0, Height = 0;
	TArray<uint8> Rgba;
	if (!DecodePNG(Buffer, Width, Height, Rgba)) return nullptr;
	UTexture2D* Texture = new UTexture2D();
	Texture->Rename(FName(TEXT("ImportedTexture2D")), nullptr);
	Texture->SetPixels(Width, Height, std::move(Rgba));
	TervalonObjects::AddCollectable(Texture);
	return Texture;
}

UTexture2D* FImageUtils::ImportFileAsTexture2D(const FString& Filename)
{
	TArray<uint8> Bytes;
	if (!FFileHelper::LoadFileToArray(Bytes, *Filename)) return nullptr;
	return ImportBufferAsTexture2D(Bytes);
}

bool FImageUtils::PNGCompressImageArray(int32 ImageWidth, int32 ImageHeight, const TArray<FColor>& SrcData, TArray<uint8>& DstData)
{
	if (ImageWidth <= 0 || ImageHeight <= 0 || SrcData.Num() != ImageWidth * ImageHeight) return false;
	TArray<uint8> Rgba;
	Rgba.SetNumUninitialized(ImageWidth * ImageHeight * 4);
	for (int32 I = 0; I < SrcData.Num(); ++I)
	{
		// Copied channel by channel, so the bytes follow PNG_FORMAT_RGBA whatever order FColor
		// keeps in memory.
		Rgba[I * 4 + 0] = SrcData[I].R;
		Rgba[I * 4 + 1] = SrcData[I].G;
		Rgba[I * 4 + 2] = SrcData[I].B;
		Rgba[I * 4 + 3] = SrcData[I].A;
	}
	png_image Image{};
	Image.version = PNG_IMAGE_VERSION;
	Image.width = static_cast<png_uint_32>(ImageWidth);
	Image.height = static_cast<png_uint_32>(ImageHeight);
	Image.format = PNG_FORMAT_RGBA;
	png_alloc_size_t Size = 0;
	// With no buffer, libpng only reports the size needed; the second call does the writing.
	if (!png_image_write_to_memory(&Image, nullptr, &Size, 0, Rgba.GetData(), 0, nullptr)) return false;
	DstData.SetNumUninitialized(static_cast<int32>(Size));
	if (!png_image_write_to_memory(&Image, DstData.GetData(), &Size, 0, Rgba.GetData(), 0, nullptr)) return false;
	DstData.SetNum(static_cast<int32>(Size));
	return true;
}
