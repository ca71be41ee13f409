// A triangle mesh in engine axes and units, with named material slots.
#pragma once

#include "UObject/ObjectPtr.h"

class UMaterialInterface;

struct FStaticMeshVertex
{
	FVector3f Position;
	FVector3f Normal;
	FVector2f UV;
};

// The triangles of one material slot.
struct FStaticMeshSection
{
	FName SlotName;
	TArray<uint32> Indices;
};

struct FStaticMaterial
{
	UPROPERTY()
	TObjectPtr<UMaterialInterface> MaterialInterface;
	FName MaterialSlotName;
};

struct FBoxSphereBounds
{
	FVector Origin = FVector::ZeroVector;
	FVector BoxExtent = FVector::ZeroVector;
	double SphereRadius = 0.0;
};

UCLASS()
class UStaticMesh : public UObject
{
	TERVALON_ENGINE_BODY()

public:
	UStaticMesh() = default;
	explicit UStaticMesh(const FObjectInitializer&) {}

	const TArray<FStaticMeshVertex>& GetVertices() const { return Vertices; }
	const TArray<FStaticMeshSection>& GetSections() const { return Sections; }
	TArray<FStaticMaterial>& GetStaticMaterials() { return StaticMaterials; }
	const TArray<FStaticMaterial>& GetStaticMaterials() const { return StaticMaterials; }
	// Slot's default material (null when it has none).
	UMaterialInterface* GetMaterial(int32 MaterialIndex) const;
	int32 GetMaterialIndex(FName MaterialSlotName) const;
	int32 GetNumSections(int32 LODIndex = 0) const { return Sections.Num(); }
	FBoxSphereBounds GetBounds() const { return Bounds; }
	// Filled by the loader; computes the bounds.
	void SetGeometry(TArray<FStaticMeshVertex>&& InVertices, TArray<FStaticMeshSection>&& InSections);

private:
	TArray<FStaticMeshVertex> Vertices;
	TArray<FStaticMeshSection> Sections;
	TArray<FStaticMaterial> StaticMaterials;
	FBoxSphereBounds Bounds;
};
