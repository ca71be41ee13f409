// Window screenshots for the clip recorder.
#pragma once

#include "Widgets/SWindow.h"

class FSlateApplication
{
public:
	static bool IsInitialized();
	static FSlateApplication& Get();

	// The last composed frame of the window, RGBA as FColor (B, G, R, A bytes), top row first;
	// false when there is none yet (for example under -NullRHI before the first frame).
	bool TakeScreenshot(const TSharedRef<SWidget>& Widget, TArray<FColor>& OutColorData, FIntVector& OutSize);
	bool TakeScreenshot(const TSharedRef<SWidget>& Widget, const FIntRect& InnerWidgetArea, TArray<FColor>& OutColorData,
		FIntVector& OutSize);
};
