/*
 * Stores one set of surface parameters and returns a copy of it.
 */
#pragma once

#include "Materials/MaterialInterface.h"

// A material read from a ".material.json" file.
UCLASS()
class UMaterial : public UMaterialInterface
{
	TERVALON_ENGINE_BODY()

public:
	UMaterial() = default;
	explicit UMaterial(const FObjectInitializer&) {}
	virtual FMaterialParameters GetParameters() const override { return Parameters; }
	// Replaces the whole set; to change one value, get the parameters, edit them and set them
	// back.
	void SetParameters(const FMaterialParameters& InParameters) { Parameters = InParameters; }

private:
	FMaterialParameters Parameters;
};
