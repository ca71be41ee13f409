/*
 * Keeps the attachment tree of scene components and computes their transforms. Each component
 * stores only its relative location, rotation and scale, and a world transform is worked out on
 * demand by walking up the parents. World setters therefore convert into the parent's space, and
 * moving a parent needs no update of its children. AttachParent and AttachChildren mirror each
 * other and are changed together. An axis group flagged absolute holds world values and ignores
 * the parent.
 */
#include "Components/PrimitiveComponent.h"
#include "Engine/EngineTypes.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

const FAttachmentTransformRules FAttachmentTransformRules::KeepRelativeTransform(EAttachmentRule::KeepRelative, false);
const FAttachmentTransformRules FAttachmentTransformRules::KeepWorldTransform(EAttachmentRule::KeepWorld, false);
// The three rules are location, rotation and scale, so this one snaps the first two and keeps the
// world scale.
const FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetNotIncludingScale(
	EAttachmentRule::SnapToTarget, EAttachmentRule::SnapToTarget, EAttachmentRule::KeepWorld, false);
const FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetIncludingScale(EAttachmentRule::SnapToTarget, false);
const FDetachmentTransformRules FDetachmentTransformRules::KeepRelativeTransform(EDetachmentRule::KeepRelative, true);
const FDetachmentTransformRules FDetachmentTransformRules::KeepWorldTransform(EDetachmentRule::KeepWorld, true);

AActor* UActorComponent::GetOwner() const
{
	return OwnerActor;
}

UWorld* UActorComponent::GetWorld() const
{
	// The owning actor decides the world; the outer chain is used only when there is no owner.
	return OwnerActor ? OwnerActor->GetWorld() : UObject::GetWorld();
}

void UActorComponent::SetOwnerActor(AActor* NewOwner)
{
	OwnerActor = NewOwner;
}

void UActorComponent::DestroyComponent(bool bPromoteChildren)
{
	// A second call does nothing, so EndPlay is not sent twice. The component is only marked here,
	// not deleted.
	if (IsGarbage()) return;
	if (bHasBegunPlay) EndPlay(EEndPlayReason::Destroyed);
	MarkAsGarbage();
}

void USceneComponent::SetupAttachment(USceneComponent* InParent, FName InSocketName)
{
	AttachToComponent(InParent, FAttachmentTransformRules::KeepRelativeTransform, InSocketName);
}

bool USceneComponent::IsAttachedTo(const USceneComponent* Other) const
{
	for (const USceneComponent* Parent = AttachParent; Parent; Parent = Parent->AttachParent)
	{
		if (Parent == Other) return true;
	}
	return false;
}

// A null Parent is accepted and leaves the component unattached. False means that the attachment
// was refused and nothing changed.
bool USceneComponent::AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& Rules, FName InSocketName)
{
	// Never make a loop of attachments.
	if (Parent == this || (Parent && Parent->IsAttachedTo(this))) return false;
	// Must be read before detaching, because the world transform depends on the old parent.
	const FTransform World = GetComponentTransform();
	// Also removes this component from the old child list, so attaching again to the same parent
	// leaves no duplicate.
	DetachFromParent();
	AttachParent = Parent;
	if (Parent) Parent->AttachChildren.Add(this);
	const FTransform ParentWorld = ParentTransformFor();
	// The relative transform that reproduces the old world transform under the new parent: world X
	// 100 under an unrotated, unscaled parent at X 30 gives 70.
	const FTransform KeptWorld = World.GetRelativeTransform(ParentWorld);
	// An absolute location already holds world values, so KeepWorld leaves it as it is; rotation
	// and scale follow the same rule. KeepRelative changes no field.
	if (Rules.LocationRule == EAttachmentRule::KeepWorld && !bAbsoluteLocation) RelativeLocation = KeptWorld.GetLocation();
	if (Rules.RotationRule == EAttachmentRule::KeepWorld && !bAbsoluteRotation) RelativeRotation = KeptWorld.Rotator();
	if (Rules.ScaleRule == EAttachmentRule::KeepWorld && !bAbsoluteScale) RelativeScale3D = KeptWorld.GetScale3D();
	if (Rules.LocationRule == EAttachmentRule::SnapToTarget) RelativeLocation = FVector::ZeroVector;
	if (Rules.RotationRule == EAttachmentRule::SnapToTarget) RelativeRotation = FRotator::ZeroRotator;
	if (Rules.ScaleRule == EAttachmentRule::SnapToTarget) RelativeScale3D = FVector::OneVector;
	return true;
}

void USceneComponent::DetachFromComponent(const FDetachmentTransformRules& Rules)
{
	// Taken while the parent still counts. Once detached, the relative fields are the world
	// values, so KeepWorld copies them straight in.
	const FTransform World = GetComponentTransform();
	DetachFromParent();
	if (Rules.LocationRule == EDetachmentRule::KeepWorld) RelativeLocation = World.GetLocation();
	if (Rules.RotationRule == EDetachmentRule::KeepWorld) RelativeRotation = World.Rotator();
	if (Rules.ScaleRule == EDetachmentRule::KeepWorld) RelativeScale3D = World.GetScale3D();
}

void USceneComponent::DetachFromParent()
{
	if (AttachParent) AttachParent->AttachChildren.Remove(this);
	AttachParent = nullptr;
}

// Appends to Children without clearing it, depth first, each child ahead of its own descendants.
void USceneComponent::GetChildrenComponents(bool bIncludeAllDescendants, TArray<USceneComponent*>& Children) const
{
	for (USceneComponent* Child : AttachChildren)
	{
		Children.Add(Child);
		if (bIncludeAllDescendants) Child->GetChildrenComponents(true, Children);
	}
}

FTransform USceneComponent::ParentTransformFor() const
{
	return AttachParent ? AttachParent->GetComponentTransform() : FTransform::Identity;
}

FTransform USceneComponent::GetComponentTransform() const
{
	const FTransform Relative(RelativeRotation, RelativeLocation, RelativeScale3D);
	if (!AttachParent) return Relative;
	// The relative transform applies first, then the parent's. The recursion runs to the root on
	// each call, so the cost grows with the depth of the tree.
	FTransform World = Relative * AttachParent->GetComponentTransform();
	if (bAbsoluteLocation) World.SetLocation(RelativeLocation);
	if (bAbsoluteRotation) World.SetRotation(FQuat(RelativeRotation));
	if (bAbsoluteScale) World.SetScale3D(RelativeScale3D);
	return World;
}

void USceneComponent::SetRelativeLocation(const FVector& NewLocation, bool, FHitResult*, ETeleportType)
{
	RelativeLocation = NewLocation;
}

void USceneComponent::SetRelativeRotation(const FRotator& NewRotation, bool, FHitResult*, ETeleportType)
{
	RelativeRotation = NewRotation;
}

void USceneComponent::SetRelativeRotation(const FQuat& NewRotation, bool, FHitResult*, ETeleportType)
{
	RelativeRotation = NewRotation.Rotator();
}

void USceneComponent::SetRelativeLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation, bool, FHitResult*, ETeleportType)
{
	RelativeLocation = NewLocation;
	RelativeRotation = NewRotation;
}

void USceneComponent::SetRelativeLocationAndRotation(const FVector& NewLocation, const FQuat& NewRotation, bool, FHitResult*, ETeleportType)
{
	RelativeLocation = NewLocation;
	RelativeRotation = NewRotation.Rotator();
}

void USceneComponent::SetRelativeScale3D(const FVector& NewScale3D)
{
	RelativeScale3D = NewScale3D;
}

void USceneComponent::SetRelativeTransform(const FTransform& NewTransform, bool, FHitResult*, ETeleportType)
{
	RelativeLocation = NewTransform.GetLocation();
	RelativeRotation = NewTransform.Rotator();
	RelativeScale3D = NewTransform.GetScale3D();
}

void USceneComponent::AddRelativeLocation(const FVector& DeltaLocation, bool, FHitResult*, ETeleportType)
{
	RelativeLocation += DeltaLocation;
}

void USceneComponent::AddRelativeRotation(const FRotator& DeltaRotation, bool, FHitResult*, ETeleportType)
{
	// With the delta on the left, the turn is about the parent's axes. AddLocalRotation puts it on
	// the right and turns about the component's own axes. The two differ once the component is
	// already rotated.
	RelativeRotation = (FQuat(DeltaRotation) * FQuat(RelativeRotation)).Rotator();
}

void USceneComponent::AddLocalRotation(const FRotator& DeltaRotation, bool, FHitResult*, ETeleportType)
{
	RelativeRotation = (FQuat(RelativeRotation) * FQuat(DeltaRotation)).Rotator();
}

void USceneComponent::AddLocalOffset(const FVector& DeltaLocation, bool, FHitResult*, ETeleportType)
{
	// Turns the offset into the parent's space, ignoring the component's own scale. With a yaw of
	// 90, an offset of (10, 0, 0) moves it by (0, 10, 0).
	RelativeLocation += RelativeRotation.RotateVector(DeltaLocation);
}

void USceneComponent::AddWorldOffset(const FVector& DeltaLocation, bool, FHitResult*, ETeleportType)
{
	SetWorldLocation(GetComponentLocation() + DeltaLocation);
}

void USceneComponent::AddWorldRotation(const FRotator& DeltaRotation, bool, FHitResult*, ETeleportType)
{
	SetWorldRotation(FQuat(DeltaRotation) * GetComponentQuat());
}

void USceneComponent::SetWorldLocation(const FVector& NewLocation, bool, FHitResult*, ETeleportType)
{
	// Undoes the parent's location, rotation and scale. With an unrotated parent at X 100 and
	// scale 2, world X 150 is stored as 25.
	RelativeLocation = AttachParent && !bAbsoluteLocation ? AttachParent->GetComponentTransform().InverseTransformPosition(NewLocation)
															 : NewLocation;
}

void USceneComponent::SetWorldRotation(const FRotator& NewRotation, bool bSweep, FHitResult* Hit, ETeleportType Teleport)
{
	SetWorldRotation(FQuat(NewRotation), bSweep, Hit, Teleport);
}

void USceneComponent::SetWorldRotation(const FQuat& NewRotation, bool, FHitResult*, ETeleportType)
{
	// World rotation is parent times relative, so the parent's inverse goes on the left.
	RelativeRotation = AttachParent && !bAbsoluteRotation
		? (AttachParent->GetComponentQuat().Inverse() * NewRotation).Rotator()
		: NewRotation.Rotator();
}

void USceneComponent::SetWorldLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation, bool, FHitResult*, ETeleportType)
{
	// The order does not matter, since each setter depends on the parent's transform and not on
	// the other value.
	SetWorldRotation(NewRotation);
	SetWorldLocation(NewLocation);
}

void USceneComponent::SetWorldScale3D(const FVector& NewScale)
{
	if (!AttachParent || bAbsoluteScale)
	{
		RelativeScale3D = NewScale;
		return;
	}
	const FVector ParentScale = AttachParent->GetComponentScale();
	// Divides axis by axis: world scale 3 under parent scale 2 stores 1.5. A parent axis of zero
	// cannot be undone, so 0 is stored instead of dividing by it.
	RelativeScale3D = FVector(ParentScale.X != 0 ? NewScale.X / ParentScale.X : 0, ParentScale.Y != 0 ? NewScale.Y / ParentScale.Y : 0,
		ParentScale.Z != 0 ? NewScale.Z / ParentScale.Z : 0);
}

void USceneComponent::SetWorldTransform(const FTransform& NewTransform, bool, FHitResult*, ETeleportType)
{
	SetWorldScale3D(NewTransform.GetScale3D());
	SetWorldRotation(NewTransform.GetRotation());
	SetWorldLocation(NewTransform.GetLocation());
}

void USceneComponent::SetAbsolute(bool bNewAbsoluteLocation, bool bNewAbsoluteRotation, bool bNewAbsoluteScale)
{
	bAbsoluteLocation = bNewAbsoluteLocation;
	bAbsoluteRotation = bNewAbsoluteRotation;
	bAbsoluteScale = bNewAbsoluteScale;
}

void USceneComponent::SetVisibility(bool bNewVisibility, bool bPropagateToChildren)
{
	bVisible = bNewVisibility;
	if (!bPropagateToChildren) return;
	for (USceneComponent* Child : AttachChildren) Child->SetVisibility(bNewVisibility, true);
}

void USceneComponent::SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren)
{
	bHiddenInGame = bNewHidden;
	if (!bPropagateToChildren) return;
	for (USceneComponent* Child : AttachChildren) Child->SetHiddenInGame(bNewHidden, true);
}

// Looks at this component's own flags and its actor, not at its attach parent. Hiding a parent
// hides its children only if the change was propagated to them.
bool USceneComponent::IsShownInGame() const
{
	const AActor* Owner = GetOwner();
	return bVisible && !bHiddenInGame && !IsGarbage() && (!Owner || !Owner->IsHidden());
}

void USceneComponent::DestroyComponent(bool bPromoteChildren)
{
	// Iterates over a copy because detaching a child removes it from AttachChildren.
	for (USceneComponent* Child : TArray<USceneComponent*>(AttachChildren))
	{
		Child->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
		// Promotion needs AttachParent, so the children are moved before this component detaches
		// itself. Both steps keep their world transforms.
		if (bPromoteChildren && AttachParent) Child->AttachToComponent(AttachParent, FAttachmentTransformRules::KeepWorldTransform);
	}
	DetachFromParent();
	UActorComponent::DestroyComponent(bPromoteChildren);
}

bool UPrimitiveComponent::WasRecentlyRendered(float Tolerance) const
{
	const UWorld* World = GetWorld();
	// Tolerance is in seconds of world time. Without a world the answer is false.
	return World && World->GetTimeSeconds() - LastRenderTime <= Tolerance;
}
