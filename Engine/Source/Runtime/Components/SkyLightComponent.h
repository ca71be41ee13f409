#pragma once

#include "Components/LightComponentBase.h"

// Ambient light from the sky; intensity 1 is the level's normal daylight.
UCLASS()
class USkyLightComponent : public ULightComponentBase
{
	TERVALON_ENGINE_BODY()

public:
	USkyLightComponent() = default;
	explicit USkyLightComponent(const FObjectInitializer&) {}
};
