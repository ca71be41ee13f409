// PNG import and export.
#pragma once

#include "Engine/Texture2D.h"

class FImageUtils
{
public:
	// A texture from an 8-bit grey, RGB or RGBA PNG (or grey+alpha; palette images are
	// expanded). Null for a missing, damaged or truncated file, a zero side or a side above
	// 16384. Imported textures are freed when nothing holds them any more.
	static UTexture2D* ImportFileAsTexture2D(const FString& Filename);
	static UTexture2D* ImportBufferAsTexture2D(const TArray<uint8>& Buffer);
	// PNG bytes of Width × Height colours (top row first); false for a wrong count or size.
	static bool PNGCompressImageArray(int32 ImageWidth, int32 ImageHeight, const TArray<FColor>& SrcData, TArray<uint8>& DstData);
	// Decodes PNG bytes into RGBA bytes; false on any damage.
	static bool DecodePNG(const TArray<uint8>& Buffer, int32& OutWidth, int32& OutHeight, TArray<uint8>& OutRgba);
};
