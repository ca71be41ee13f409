/*
 * Holds what the light components share: intensity, colour and two flags, written by setters that
 * store values without clamping.
 */
#pragma once

#include "Components/SceneComponent.h"

UCLASS()
class ULightComponentBase : public USceneComponent
{
	TERVALON_ENGINE_BODY()

public:
	ULightComponentBase() = default;
	explicit ULightComponentBase(const FObjectInitializer&) {}

	virtual void SetIntensity(float NewIntensity) { Intensity = NewIntensity; }
	// The colour is stored as given whatever bSRGB says, so pass linear values.
	virtual void SetLightColor(FLinearColor NewLightColor, bool bSRGB = true) { LightColor = NewLightColor; }
	FLinearColor GetLightColor() const { return LightColor; }
	void SetCastShadows(bool bNewValue) { CastShadows = bNewValue; }
	void SetAffectsWorld(bool bNewValue) { bAffectsWorld = bNewValue; }

	float Intensity = 1.0f;
	// Linear colour.
	FLinearColor LightColor = FLinearColor::White;
	uint8 bAffectsWorld : 1 = true;
	uint8 CastShadows : 1 = true;
};
