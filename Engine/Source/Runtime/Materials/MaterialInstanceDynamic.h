#pragma once

#include "Materials/Material.h"

// A per-use copy of a material whose vector and scalar parameters can be changed at run time
// ("BaseColor", "Emissive"/"EmissiveColor", "Opacity", "Roughness").
UCLASS()
class UMaterialInstanceDynamic : public UMaterialInterface
{
	TERVALON_ENGINE_BODY()

public:
	UMaterialInstanceDynamic() = default;
	static UMaterialInstanceDynamic* Create(UMaterialInterface* ParentMaterial, UObject* InOuter, FName Name = NAME_None);
	void SetVectorParameterValue(FName ParameterName, const FLinearColor& Value);
	void SetScalarParameterValue(FName ParameterName, float Value);
	virtual FMaterialParameters GetParameters() const override { return Parameters; }

private:
	FMaterialParameters Parameters;
};
