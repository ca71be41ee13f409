#pragma once

#include "Components/LightComponent.h"

// The sun: shines along its world forward axis; intensity 10 is the level's normal daylight.
UCLASS()
class UDirectionalLightComponent : public ULightComponent
{
	TERVALON_ENGINE_BODY()

public:
	UDirectionalLightComponent() { Intensity = 10.0f; }
	explicit UDirectionalLightComponent(const FObjectInitializer&) : UDirectionalLightComponent() {}
};
