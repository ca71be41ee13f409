/*
 * Keeps the settings of a height fog as public fields, each with a setter that stores its argument
 * as given. Nothing is clamped and no change is announced, so code that draws the fog has to read
 * the current values itself.
 */
#pragma once

#include "Components/SceneComponent.h"

UCLASS()
class UExponentialHeightFogComponent : public USceneComponent
{
	TERVALON_ENGINE_BODY()

public:
	UExponentialHeightFogComponent() = default;
	explicit UExponentialHeightFogComponent(const FObjectInitializer&) {}

	void SetFogDensity(float Value) { FogDensity = Value; }
	void SetFogMaxOpacity(float Value) { FogMaxOpacity = Value; }
	void SetStartDistance(float Value) { StartDistance = Value; }
	void SetFogHeightFalloff(float Value) { FogHeightFalloff = Value; }
	/* Writes FogInscatteringLuminance; here the setter and its field have different names. */
	void SetFogInscatteringColor(FLinearColor Value) { FogInscatteringLuminance = Value; }
	void SetFogCutoffDistance(float Value) { FogCutoffDistance = Value; }

	float FogDensity = 0.02f;
	float FogHeightFalloff = 0.2f;
	float FogMaxOpacity = 1.0f;
	float StartDistance = 0.0f;
	float FogCutoffDistance = 0.0f;
	FLinearColor FogInscatteringLuminance = FLinearColor(0.45f, 0.5f, 0.55f, 1.0f);
};
