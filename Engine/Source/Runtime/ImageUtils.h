// PNG import and export.
#pragma once

#include "Engine/Texture2D.h"

class FImageUtils
{
public:
	// A texture from a grey, grey+alpha, RGB, RGBA or palette PNG of any bit depth, plain or
	// interlaced, as 8-bit sRGB RGBA. Null for a missing, damaged or truncated file, a zero side
	// or a side above 16384; memory is taken only as rows decode, so a small file claiming a
	// large image costs little. Imported textures are freed when nothing holds them any more.
	static UTexture2D* ImportFileAsTexture2D(const FString& Filename);
	static UTexture2D* ImportBufferAsTexture2D(const TArray<uint8>& Buffer);
	// PNG bytes of Width × Height colours (top row first); false for a wrong count or size.
	static bool PNGCompressImageArray(int32 ImageWidth, int32 ImageHeight, const TArray<FColor>& SrcData, TArray<uint8>& DstData);
	// Decodes PNG bytes into RGBA bytes; false on any damage.
	static bool DecodePNG(const TArray<uint8>& Buffer, int32& OutWidth, int32& OutHeight, TArray<uint8>& OutRgba);
};
