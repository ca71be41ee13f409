// Scene components: a transform relative to the attach parent (scale, then rotation, then
// translation, composed up the chain), absolute flags, and per-component visibility.
#pragma once

#include "Components/ActorComponent.h"

// Attachment is a two-way link: AttachParent points up and the parent's AttachChildren points back
// down, so both ends must change together. Only the relative parts are stored; the world transform
// is worked out from them on request.
UCLASS()
class USceneComponent : public UActorComponent
{
	TERVALON_ENGINE_BODY()

public:
	USceneComponent() = default;
	explicit USceneComponent(const FObjectInitializer&) {}

	// Attachment made while constructing; parent may be null.
	void SetupAttachment(USceneComponent* InParent, FName InSocketName = NAME_None);
	// The rules hold one choice each for location, rotation and scale, so the three parts can be
	// treated differently in one call.
	bool AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules, FName InSocketName = NAME_None);
	void DetachFromComponent(const FDetachmentTransformRules& DetachmentRules);
	USceneComponent* GetAttachParent() const { return AttachParent; }
	// This is the live array, not a copy. Attaching or detaching a child while looping over it
	// changes the array under the loop, so copy it first in such code.
	const TArray<USceneComponent*>& GetAttachChildren() const { return AttachChildren; }
	int32 GetNumChildrenComponents() const { return AttachChildren.Num(); }
	// An index outside the array, negative ones included, gives null instead of failing.
	USceneComponent* GetChildComponent(int32 Index) const { return AttachChildren.IsValidIndex(Index) ? AttachChildren[Index] : nullptr; }
	void GetChildrenComponents(bool bIncludeAllDescendants, TArray<USceneComponent*>& Children) const;
	bool IsAttachedTo(const USceneComponent* Other) const;

	void SetRelativeLocation(const FVector& NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	void SetRelativeRotation(const FRotator& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	// RelativeRotation is stored as an FRotator, so a quaternion passed here is converted and may
	// not read back bit for bit.
	void SetRelativeRotation(const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	void SetRelativeLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation, bool bSweep = false,
		FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetRelativeLocationAndRotation(const FVector& NewLocation, const FQuat& NewRotation, bool bSweep = false,
		FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetRelativeScale3D(const FVector& NewScale3D);
	void SetRelativeTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	void AddRelativeLocation(const FVector& DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	void AddRelativeRotation(const FRotator& DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	void AddLocalRotation(const FRotator& DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	void AddLocalOffset(const FVector& DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	void AddWorldOffset(const FVector& DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	void AddWorldRotation(const FRotator& DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	FVector GetRelativeLocation() const { return RelativeLocation; }
	FRotator GetRelativeRotation() const { return RelativeRotation; }
	FVector GetRelativeScale3D() const { return RelativeScale3D; }
	// Built from the stored parts without looking at the absolute flags. A part flagged absolute
	// therefore holds a world value here, not an offset from the parent.
	FTransform GetRelativeTransform() const { return FTransform(RelativeRotation, RelativeLocation, RelativeScale3D); }

	// Since only relative values are stored, a world location must be brought into the parent's
	// space. With an unrotated, unscaled parent at X = 100, asking for world X = 120 means a
	// relative X of 20.
	void SetWorldLocation(const FVector& NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	void SetWorldRotation(const FRotator& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	void SetWorldRotation(const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	void SetWorldLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation, bool bSweep = false,
		FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetWorldScale3D(const FVector& NewScale);
	void SetWorldTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);

	// World transform, composed up the attachment chain.
	FTransform GetComponentTransform() const;
	// This getter and those below each ask for the full world transform again. Code that needs
	// several parts should call GetComponentTransform once and read them from the result.
	FVector GetComponentLocation() const { return GetComponentTransform().GetLocation(); }
	FRotator GetComponentRotation() const { return GetComponentTransform().Rotator(); }
	FQuat GetComponentQuat() const { return GetComponentTransform().GetRotation(); }
	FVector GetComponentScale() const { return GetComponentTransform().GetScale3D(); }
	FTransform GetComponentToWorld() const { return GetComponentTransform(); }
	// Axis 0 is X, 1 is Y and 2 is Z. The axes have unit length, so the component's scale does not
	// stretch the direction vectors.
	FVector GetForwardVector() const { return GetComponentTransform().GetUnitAxis(0); }
	FVector GetRightVector() const { return GetComponentTransform().GetUnitAxis(1); }
	FVector GetUpVector() const { return GetComponentTransform().GetUnitAxis(2); }

	// Absolute parts ignore the parent's.
	void SetAbsolute(bool bNewAbsoluteLocation = false, bool bNewAbsoluteRotation = false, bool bNewAbsoluteScale = false);
	bool IsUsingAbsoluteLocation() const { return bAbsoluteLocation; }
	bool IsUsingAbsoluteRotation() const { return bAbsoluteRotation; }
	bool IsUsingAbsoluteScale() const { return bAbsoluteScale; }
	// Changes the flag alone and leaves RelativeLocation as it is, so the component can jump. With
	// an unrotated, unscaled parent at X = 100 and a relative X of 20, it moves from world X = 120
	// to 20.
	void SetUsingAbsoluteLocation(bool bInAbsolute) { bAbsoluteLocation = bInAbsolute; }
	void SetUsingAbsoluteRotation(bool bInAbsolute) { bAbsoluteRotation = bInAbsolute; }
	void SetUsingAbsoluteScale(bool bInAbsolute) { bAbsoluteScale = bInAbsolute; }

	// Visibility is per component: a hidden parent does not hide its children unless the
	// change is propagated.
	void SetVisibility(bool bNewVisibility, bool bPropagateToChildren = false);
	// The new value comes from this component's own flag, so propagating hands that one value down
	// instead of flipping each child separately.
	void ToggleVisibility(bool bPropagateToChildren = false) { SetVisibility(!bVisible, bPropagateToChildren); }
	// Reports this component's flag alone; IsShownInGame also counts bHiddenInGame and the actor.
	bool IsVisible() const { return bVisible; }
	void SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren = false);
	// Writing this field directly reaches no children; SetHiddenInGame is the way to propagate the
	// change.
	bool bHiddenInGame = false;
	// Visible, not hidden in game, and its actor not hidden.
	bool IsShownInGame() const;

	void SetMobility(EComponentMobility::Type NewMobility) { Mobility = NewMobility; }
	EComponentMobility::Type Mobility = EComponentMobility::Movable;

	// The parent and the children may still point at this component through raw pointers, so those
	// links must be undone before it is freed or they would dangle.
	virtual void DestroyComponent(bool bPromoteChildren = false) override;

private:
	FTransform ParentTransformFor() const;
	void DetachFromParent();

	FVector RelativeLocation = FVector::ZeroVector;
	FRotator RelativeRotation = FRotator::ZeroRotator;
	// Starts at one because scales multiply down the chain: a parent at 2 and a child at 3 give 6,
	// while a zero would flatten everything attached below that does not use absolute scale.
	FVector RelativeScale3D = FVector::OneVector;
	// Null at the top of a chain, where the relative transform is also the world transform.
	USceneComponent* AttachParent = nullptr;
	// Raw pointers that do not own the children.
	TArray<USceneComponent*> AttachChildren;
	bool bAbsoluteLocation = false;
	bool bAbsoluteRotation = false;
	bool bAbsoluteScale = false;
	bool bVisible = true;
};
