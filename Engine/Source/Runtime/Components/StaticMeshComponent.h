/*
 * Puts a static mesh on a mesh component and replaces the base's slot queries, which know no mesh
 * and so find no slot names.
 */
#pragma once

#include "Components/MeshComponent.h"

class UStaticMesh;

UCLASS()
class UStaticMeshComponent : public UMeshComponent
{
	TERVALON_ENGINE_BODY()

public:
	UStaticMeshComponent() = default;
	explicit UStaticMeshComponent(const FObjectInitializer&) {}

	// False when the mesh was already this one.
	virtual bool SetStaticMesh(UStaticMesh* NewMesh);
	UStaticMesh* GetStaticMesh() const;

	virtual UMaterialInterface* GetMaterial(int32 ElementIndex) const override;
	// The base counts only OverrideMaterials, which need not cover every slot of the mesh.
	virtual int32 GetNumMaterials() const override;
	virtual int32 GetMaterialIndex(FName MaterialSlotName) const override;
	virtual TArray<FName> GetMaterialSlotNames() const override;
	virtual void SetMaterialByName(FName MaterialSlotName, UMaterialInterface* Material) override;

private:
	// Null until a mesh is set.
	UPROPERTY()
	TObjectPtr<UStaticMesh> StaticMesh;
};
