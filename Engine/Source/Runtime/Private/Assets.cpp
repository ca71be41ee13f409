// Meshes, materials, sounds and what mesh components read of them.
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Sound/SoundWave.h"
#include "UObject/ObjectPool.h"

// Takes over both arrays by move, then derives the bounds from the vertices alone; the sections
// play no part. Vertices running from X -10 to X 30 give Origin.X 10 and BoxExtent.X 20.
void UStaticMesh::SetGeometry(TArray<FStaticMeshVertex>&& InVertices, TArray<FStaticMeshSection>&& InSections)
{
	Vertices = std::move(InVertices);
	Sections = std::move(InSections);
	// The corners start inverted so that the first vertex replaces both of them.
	FVector Min(1e300, 1e300, 1e300), Max(-1e300, -1e300, -1e300);
	for (const FStaticMeshVertex& V : Vertices)
	{
		Min = FVector(std::min<double>(Min.X, V.Position.X), std::min<double>(Min.Y, V.Position.Y), std::min<double>(Min.Z, V.Position.Z));
		Max = FVector(std::max<double>(Max.X, V.Position.X), std::max<double>(Max.Y, V.Position.Y), std::max<double>(Max.Z, V.Position.Z));
	}
	// Without this, an empty mesh would keep the inverted corners and end up with an extent of
	// -1e300.
	if (Vertices.IsEmpty()) Min = Max = FVector::ZeroVector;
	Bounds.Origin = (Min + Max) * 0.5;
	Bounds.BoxExtent = (Max - Min) * 0.5;
	// Half the box diagonal, so the sphere encloses the whole box: half sizes 3, 4 and 0 give a
	// radius of 5.
	Bounds.SphereRadius = Bounds.BoxExtent.Size();
}

UMaterialInterface* UStaticMesh::GetMaterial(int32 MaterialIndex) const
{
	return StaticMaterials.IsValidIndex(MaterialIndex) ? StaticMaterials[MaterialIndex].MaterialInterface.Get() : nullptr;
}

int32 UStaticMesh::GetMaterialIndex(FName MaterialSlotName) const
{
	// If two slots share a name, the lower index wins; an unknown name gives INDEX_NONE.
	return StaticMaterials.IndexOfByPredicate([&](const FStaticMaterial& M) { return M.MaterialSlotName == MaterialSlotName; });
}

void UMeshComponent::SetMaterial(int32 ElementIndex, UMaterialInterface* Material)
{
	// The list grows to fit the highest index used, so this range also caps it at 256 entries.
	if (ElementIndex < 0 || ElementIndex > 255) return;
	// Setting element 3 on an empty list makes it 4 long. The list never shrinks here, so a null
	// Material clears an override but keeps its entry.
	if (OverrideMaterials.Num() <= ElementIndex) OverrideMaterials.SetNum(ElementIndex + 1);
	OverrideMaterials[ElementIndex] = Material;
}

void UMeshComponent::SetMaterialByName(FName MaterialSlotName, UMaterialInterface* Material)
{
	const int32 Index = GetMaterialIndex(MaterialSlotName);
	if (Index != INDEX_NONE) SetMaterial(Index, Material);
}

UMaterialInterface* UMeshComponent::GetMaterial(int32 ElementIndex) const
{
	return OverrideMaterials.IsValidIndex(ElementIndex) ? OverrideMaterials[ElementIndex].Get() : nullptr;
}

bool UStaticMeshComponent::SetStaticMesh(UStaticMesh* NewMesh)
{
	// The result tells the caller whether the mesh changed. Overrides are kept by index and
	// survive a swap, so they then apply to the new mesh's slots.
	if (StaticMesh.Get() == NewMesh) return false;
	StaticMesh = NewMesh;
	return true;
}

UStaticMesh* UStaticMeshComponent::GetStaticMesh() const
{
	return StaticMesh.Get();
}

UMaterialInterface* UStaticMeshComponent::GetMaterial(int32 ElementIndex) const
{
	// An entry that is missing or null falls through to the mesh's own material.
	if (UMaterialInterface* Override = UMeshComponent::GetMaterial(ElementIndex)) return Override;
	const UStaticMesh* Mesh = StaticMesh.Get();
	return Mesh ? Mesh->GetMaterial(ElementIndex) : nullptr;
}

int32 UStaticMeshComponent::GetNumMaterials() const
{
	const UStaticMesh* Mesh = StaticMesh.Get();
	// Overrides may reach past the mesh's slots: 2 slots and an override at index 4 give 5.
	return std::max(Mesh ? Mesh->GetStaticMaterials().Num() : 0, OverrideMaterials.Num());
}

int32 UStaticMeshComponent::GetMaterialIndex(FName MaterialSlotName) const
{
	const UStaticMesh* Mesh = StaticMesh.Get();
	// Names live in the mesh only, so without a mesh SetMaterialByName finds nothing and does
	// nothing.
	return Mesh ? Mesh->GetMaterialIndex(MaterialSlotName) : INDEX_NONE;
}

TArray<FName> UStaticMeshComponent::GetMaterialSlotNames() const
{
	TArray<FName> Names;
	if (const UStaticMesh* Mesh = StaticMesh.Get())
	{
		for (const FStaticMaterial& Material : Mesh->GetStaticMaterials()) Names.Add(Material.MaterialSlotName);
	}
	return Names;
}

void UStaticMeshComponent::SetMaterialByName(FName MaterialSlotName, UMaterialInterface* Material)
{
	const int32 Index = GetMaterialIndex(MaterialSlotName);
	if (Index != INDEX_NONE) SetMaterial(Index, Material);
}

void USoundWave::SetPcm(int32 InSampleRate, int32 InChannels, TArray<int16>&& InSamples)
{
	SampleRate = InSampleRate;
	NumChannels = InChannels;
	Samples = std::move(InSamples);
	// Samples counts the values of all channels together, so 88200 values in 2 channels at 44100
	// Hz last 1 second. The integer division drops an incomplete last frame, and a zero rate or
	// channel count gives length 0 instead of a division by zero.
	Duration = SampleRate > 0 && NumChannels > 0 ? static_cast<float>(Samples.Num() / NumChannels) / SampleRate : 0.0f;
}

UMaterialInstanceDynamic* UMaterialInstanceDynamic::Create(UMaterialInterface* ParentMaterial, UObject* InOuter, FName Name)
{
	UMaterialInstanceDynamic* Instance = new UMaterialInstanceDynamic();
	Instance->Rename(Name.IsNone() ? FName(TEXT("MaterialInstanceDynamic")) : Name, InOuter);
	// The parameters are copied once, so later changes to the parent do not reach the instance. A
	// null parent leaves the defaults.
	if (ParentMaterial) Instance->Parameters = ParentMaterial->GetParameters();
	TervalonObjects::AddCollectable(Instance);
	return Instance;
}

void UMaterialInstanceDynamic::SetVectorParameterValue(FName ParameterName, const FLinearColor& Value)
{
	const FString Name = ParameterName.ToString();
	// Color names must match as a whole, while any name beginning with Emissive, such as
	// EmissiveColor, sets the glow. Other names are ignored without a message.
	if (Name.Equals(TEXT("BaseColor"), ESearchCase::IgnoreCase) || Name.Equals(TEXT("Color"), ESearchCase::IgnoreCase)) Parameters.BaseColor = Value;
	else if (Name.StartsWith(TEXT("Emissive"))) Parameters.Emissive = Value;
}

void UMaterialInstanceDynamic::SetScalarParameterValue(FName ParameterName, float Value)
{
	const FString Name = ParameterName.ToString();
	if (Name.Equals(TEXT("Opacity"), ESearchCase::IgnoreCase)) Parameters.Opacity = FMath::Clamp(Value, 0.0f, 1.0f);
	else if (Name.Equals(TEXT("Roughness"), ESearchCase::IgnoreCase)) Parameters.Roughness = FMath::Clamp(Value, 0.0f, 1.0f);
}
