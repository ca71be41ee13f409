// Text measurement shared by the canvas and the renderer: the platform's fonts when present,
// otherwise a fixed advance (0.55 × size per character, lines 1.25 × size).
#pragma once

#include "CoreMinimal.h"

namespace Tervalon::Platform
{
class ITextBackend;
}

namespace TervalonText
{
void SetBackend(Tervalon::Platform::ITextBackend* Backend);
// Width of the widest line and height of all lines at PixelSize.
FVector2D Measure(const FString& Text, float PixelSize);
// The default HUD font's pixel size.
inline constexpr float DefaultPixelSize = 20.0f;
}
