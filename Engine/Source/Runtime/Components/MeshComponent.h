#pragma once

#include "Components/PrimitiveComponent.h"

class UMaterialInterface;

UCLASS()
class UMeshComponent : public UPrimitiveComponent
{
	TERVALON_ENGINE_BODY()

public:
	UMeshComponent() = default;
	explicit UMeshComponent(const FObjectInitializer&) {}

	// Overrides slot ElementIndex for this component (null gives the slot back to the mesh).
	virtual void SetMaterial(int32 ElementIndex, UMaterialInterface* Material);
	virtual void SetMaterialByName(FName MaterialSlotName, UMaterialInterface* Material);
	// The override, else the mesh's default material of the slot; null renders light grey.
	virtual UMaterialInterface* GetMaterial(int32 ElementIndex) const;
	virtual int32 GetNumMaterials() const { return OverrideMaterials.Num(); }
	virtual int32 GetMaterialIndex(FName MaterialSlotName) const { return INDEX_NONE; }
	virtual TArray<FName> GetMaterialSlotNames() const { return {}; }

	UPROPERTY()
	TArray<TObjectPtr<UMaterialInterface>> OverrideMaterials;
};
