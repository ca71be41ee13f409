/*
 * Sky light actor, based on AInfo because its component is not a ULightComponent as ALight
 * expects.
 */
#pragma once

#include "Components/SkyLightComponent.h"
#include "GameFramework/Info.h"

UCLASS()
class ASkyLight : public AInfo
{
	TERVALON_ENGINE_BODY()

public:
	ASkyLight();
	USkyLightComponent* GetLightComponent() const { return FindComponentByClass<USkyLightComponent>(); }
};
