/*
 * Surface parameters as plain values, and the base class that supplies them through a virtual
 * getter.
 */
#pragma once

#include "UObject/ObjectPtr.h"
#include "Engine/EngineTypes.h"

// The surface parameters the forward renderer uses.
struct FMaterialParameters
{
	FLinearColor BaseColor = FLinearColor(0.8f, 0.8f, 0.8f, 1.0f);
	FLinearColor Emissive = FLinearColor(0.0f, 0.0f, 0.0f, 1.0f);
	// 1 is opaque; below 1 is alpha-blended.
	float Opacity = 1.0f;
	float Roughness = 0.6f;
	bool bUnlit = false;
};

UCLASS()
class UMaterialInterface : public UObject
{
	TERVALON_ENGINE_BODY()

public:
	UMaterialInterface() = default;
	explicit UMaterialInterface(const FObjectInitializer&) {}
	// The base answers with the defaults above: opaque light grey.
	virtual FMaterialParameters GetParameters() const { return {}; }
	// Derived on each call, not stored: opacity 0.99 gives translucent, 1.0 gives opaque.
	EBlendMode GetBlendMode() const { return GetParameters().Opacity < 1.0f ? BLEND_Translucent : BLEND_Opaque; }
};
