#pragma once

#include "Components/DirectionalLightComponent.h"
#include "Engine/Light.h"

// The level's sun: its component shines along the actor's forward axis.
UCLASS()
class ADirectionalLight : public ALight
{
	TERVALON_ENGINE_BODY()

public:
	ADirectionalLight();
	UDirectionalLightComponent* GetComponent() const { return FindComponentByClass<UDirectionalLightComponent>(); }
};
