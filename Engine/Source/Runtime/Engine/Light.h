/*
 * Base for light actors that looks up its light component by class on each call.
 */
#pragma once

#include "Components/LightComponent.h"
#include "GameFramework/Info.h"

UCLASS()
class ALight : public AInfo
{
	TERVALON_ENGINE_BODY()

public:
	ALight() = default;
	ULightComponent* GetLightComponent() const { return FindComponentByClass<ULightComponent>(); }
};
