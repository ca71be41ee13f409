// A font: the engine's default face at a pixel size (the text backend measures and draws it).
#pragma once

#include "UObject/ObjectPtr.h"

UCLASS()
class UFont : public UObject
{
	TERVALON_ENGINE_BODY()

public:
	UFont() = default;
	explicit UFont(const FObjectInitializer&) {}

	float GetPixelSize() const { return PixelSize; }
	void SetPixelSize(float InPixelSize) { PixelSize = InPixelSize; }

private:
	float PixelSize = 20.0f;
};
