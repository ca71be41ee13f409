/*
 * Measures text through the installed backend, or by a fixed estimate when there is none. The
 * backend pointer is shared and not owned, so it must stay valid until it is replaced or set to
 * null.
 */
#include "Rendering/TextMetrics.h"

#include "PlatformInterface.h"

namespace
{
Tervalon::Platform::ITextBackend* GBackend = nullptr;

FVector2D FixedAdvance(const FString& Text, float PixelSize)
{
	int32 Lines = 1, Widest = 0, Current = 0;
	for (int32 I = 0; I < Text.Len(); ++I)
	{
		const TCHAR C = Text[I];
		if (C == u'\n')
		{
			++Lines;
			Current = 0;
			continue;
		}
		// A surrogate pair is one character.
		if (C >= 0xDC00 && C <= 0xDFFF) continue;
		Widest = std::max(Widest, ++Current);
	}
	// At size 20, "ab" over "c" gives 2 * 20 * 0.55 = 22 wide and 2 * 20 * 1.25 = 50 high.
	return FVector2D(Widest * PixelSize * 0.55, Lines * PixelSize * 1.25);
}
}

void TervalonText::SetBackend(Tervalon::Platform::ITextBackend* Backend)
{
	GBackend = Backend;
}

FVector2D TervalonText::Measure(const FString& Text, float PixelSize)
{
	if (PixelSize <= 0.0f || Text.IsEmpty()) return FVector2D(0.0, 0.0);
	if (!GBackend) return FixedAdvance(Text, PixelSize);
	const Tervalon::Platform::FTextExtent Extent = GBackend->Measure(ToUtf8(Text), PixelSize);
	return FVector2D(Extent.Width, Extent.Height);
}
