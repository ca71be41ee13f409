#pragma once

#include "Widgets/SWidget.h"

// The game window (also present headless, as the viewport's stand-in).
class SWindow : public SWidget
{
public:
	FVector2D GetSizeInScreen() const { return Size; }
	void SetSize(FVector2D InSize) { Size = InSize; }
	FString GetTitle() const { return Title; }
	void SetTitle(const FString& InTitle) { Title = InTitle; }

private:
	FVector2D Size = FVector2D(1280.0, 720.0);
	FString Title;
};
