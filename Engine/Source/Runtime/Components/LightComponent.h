#pragma once

#include "Components/LightComponentBase.h"

UCLASS()
class ULightComponent : public ULightComponentBase
{
	TERVALON_ENGINE_BODY()

public:
	ULightComponent() = default;
	explicit ULightComponent(const FObjectInitializer&) {}
	// The direction the light shines: its world forward axis.
	FVector GetDirection() const { return GetForwardVector(); }
};
