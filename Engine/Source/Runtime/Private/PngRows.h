// PNG bytes to 8-bit RGBA, read row by row, so the memory taken follows the rows that really
// decode: a small file that claims a huge image fails after its first rows, long before the
// image's full size is ever reserved. The pixels are those of libpng's simplified reader
// (sRGB 8-bit output: palettes and low bit depths expanded, grey copied to RGB, transparency
// keys to alpha, 16-bit samples read as linear light and encoded to sRGB).
#pragma once

#include "CoreMinimal.h"

namespace TervalonPng
{
// False for damage, truncation, a zero side or a side above MaxSide; Out is left alone then.
bool DecodeRgba(const uint8* Data, size_t Size, uint32 MaxSide, int32& OutWidth, int32& OutHeight, TArray<uint8>& Out);
}
