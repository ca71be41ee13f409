/*
 * Runs an actor's play state, component ownership and transform. Components enter through
 * AddOwnedComponent, directly or by way of AdoptSubobject, and AActor's BeginPlay and EndPlay pass
 * the play state on to them. DispatchBeginPlay sets the begun flag before calling BeginPlay, and
 * that flag also makes components added later begin at once. Transform calls are handed to the
 * root component, while destruction and game time come from the world.
 */
#include "GameFramework/Actor.h"

#include "Components/PrimitiveComponent.h"
#include "Engine/World.h"

AActor::AActor() = default;

AActor::~AActor()
{
	// Components go first, while the actor they point at still exists.
	ComponentList.Reset();
	OwnedComponents.clear();
}

void AActor::AdoptSubobject(UObject* Subobject)
{
	// Subobjects that are not components are ignored here.
	if (UActorComponent* Component = Cast<UActorComponent>(Subobject)) AddOwnedComponent(Component);
}

void AActor::AddOwnedComponent(UActorComponent* Component)
{
	// A component already listed must be turned away, because a second unique_ptr to it would
	// delete it twice.
	if (!Component || ComponentList.Contains(Component)) return;
	// From here the actor deletes the component, so it must be heap-allocated and have no other
	// owner.
	OwnedComponents.emplace_back(Component);
	ComponentList.Add(Component);
	// Set before BeginPlay below, so that the component can already reach its actor there.
	Component->SetOwnerActor(this);
	if (bActorHasBegunPlay && !Component->HasBegunPlay()) Component->BeginPlay();
}

void AActor::RemoveOwnedComponent(UActorComponent* Component)
{
	ComponentList.Remove(Component);
	// This deletes the component, so the raw pointer is taken off the list first and must not be
	// used after this line.
	std::erase_if(OwnedComponents, [Component](const std::unique_ptr<UActorComponent>& Owned) { return Owned.get() == Component; });
}

void AActor::BeginPlay()
{
	// Loops over a copy because a component's BeginPlay may add others and so change
	// ComponentList. Those are not missed: the begun flag is already set under DispatchBeginPlay,
	// so AddOwnedComponent begins them itself.
	for (UActorComponent* Component : TArray<UActorComponent*>(ComponentList))
	{
		if (!Component->HasBegunPlay()) Component->BeginPlay();
		if (Component->bAutoActivate && !Component->IsActive()) Component->Activate();
	}
}

void AActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// A copy again, since EndPlay may change the list.
	for (UActorComponent* Component : TArray<UActorComponent*>(ComponentList))
	{
		if (Component->HasBegunPlay()) Component->EndPlay(EndPlayReason);
	}
}

void AActor::Tick(float DeltaSeconds)
{
}

void AActor::DispatchBeginPlay()
{
	if (bActorHasBegunPlay) return;
	// Set before BeginPlay so that a nested call returns at the check above and components added
	// during BeginPlay begin at once.
	bActorHasBegunPlay = true;
	CreationTime = World ? World->GetTimeSeconds() : 0.0;
	BeginPlay();
}

void AActor::DispatchEndPlay(EEndPlayReason::Type Reason)
{
	if (!bActorHasBegunPlay) return;
	// Cleared first, so a nested call made from EndPlay does nothing; the actor could then begin
	// play again.
	bActorHasBegunPlay = false;
	EndPlay(Reason);
}

bool AActor::SetRootComponent(USceneComponent* NewRootComponent)
{
	// Only stores the pointer. Ownership comes from AddOwnedComponent, and null is accepted and
	// leaves the actor without a root.
	RootComponent = NewRootComponent;
	return true;
}

FVector AActor::GetActorLocation() const
{
	return RootComponent ? RootComponent->GetComponentLocation() : FVector::ZeroVector;
}

FRotator AActor::GetActorRotation() const
{
	return RootComponent ? RootComponent->GetComponentRotation() : FRotator::ZeroRotator;
}

FQuat AActor::GetActorQuat() const
{
	return RootComponent ? RootComponent->GetComponentQuat() : FQuat::Identity;
}

FVector AActor::GetActorScale3D() const
{
	return RootComponent ? RootComponent->GetComponentScale() : FVector::OneVector;
}

FTransform AActor::GetActorTransform() const
{
	return RootComponent ? RootComponent->GetComponentTransform() : FTransform::Identity;
}

FVector AActor::GetActorForwardVector() const
{
	// Goes through GetActorQuat, so an actor without a root gives the identity rotation's forward
	// axis.
	return GetActorQuat().GetForwardVector();
}

FVector AActor::GetActorRightVector() const
{
	return GetActorQuat().GetRightVector();
}

FVector AActor::GetActorUpVector() const
{
	return GetActorQuat().GetUpVector();
}

bool AActor::SetActorLocation(const FVector& NewLocation, bool, FHitResult*, ETeleportType)
{
	if (!RootComponent) return false;
	RootComponent->SetWorldLocation(NewLocation);
	return true;
}

bool AActor::SetActorRotation(FRotator NewRotation, ETeleportType)
{
	if (!RootComponent) return false;
	RootComponent->SetWorldRotation(NewRotation);
	return true;
}

bool AActor::SetActorRotation(const FQuat& NewRotation, ETeleportType)
{
	if (!RootComponent) return false;
	RootComponent->SetWorldRotation(NewRotation);
	return true;
}

bool AActor::SetActorLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool, FHitResult*, ETeleportType)
{
	if (!RootComponent) return false;
	RootComponent->SetWorldLocationAndRotation(NewLocation, NewRotation);
	return true;
}

bool AActor::SetActorLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool, FHitResult*, ETeleportType)
{
	if (!RootComponent) return false;
	// Done in two steps, so in between the root has the new rotation at the old location.
	RootComponent->SetWorldRotation(NewRotation);
	RootComponent->SetWorldLocation(NewLocation);
	return true;
}

bool AActor::SetActorTransform(const FTransform& NewTransform, bool, FHitResult*, ETeleportType)
{
	if (!RootComponent) return false;
	RootComponent->SetWorldTransform(NewTransform);
	return true;
}

void AActor::SetActorScale3D(FVector NewScale3D)
{
	// Without a root this does nothing, and unlike the location and rotation setters it does not
	// report that.
	if (RootComponent) RootComponent->SetWorldScale3D(NewScale3D);
}

void AActor::SetActorRelativeLocation(FVector NewRelativeLocation)
{
	if (RootComponent) RootComponent->SetRelativeLocation(NewRelativeLocation);
}

void AActor::SetActorRelativeRotation(FRotator NewRelativeRotation)
{
	if (RootComponent) RootComponent->SetRelativeRotation(NewRelativeRotation);
}

void AActor::AddActorWorldOffset(FVector DeltaLocation, bool, FHitResult*, ETeleportType)
{
	if (RootComponent) RootComponent->AddWorldOffset(DeltaLocation);
}

void AActor::AddActorWorldRotation(FRotator DeltaRotation, bool, FHitResult*, ETeleportType)
{
	if (RootComponent) RootComponent->AddWorldRotation(DeltaRotation);
}

void AActor::AddActorLocalRotation(FRotator DeltaRotation, bool, FHitResult*, ETeleportType)
{
	if (RootComponent) RootComponent->AddLocalRotation(DeltaRotation);
}

bool AActor::WasRecentlyRendered(float Tolerance) const
{
	for (UActorComponent* Component : ComponentList)
	{
		const UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component);
		// Components marked as garbage can still be listed until they are freed, so they are
		// skipped.
		if (Primitive && !Primitive->IsGarbage() && Primitive->WasRecentlyRendered(Tolerance)) return true;
	}
	return false;
}

UActorComponent* AActor::FindComponentByClass(const TSubclassOf<UActorComponent> ComponentClass) const
{
	if (!ComponentClass) return nullptr;
	for (UActorComponent* Component : ComponentList)
	{
		// IsA also accepts subclasses, and the earliest added match wins.
		if (!Component->IsGarbage() && Component->IsA(ComponentClass.Get())) return Component;
	}
	return nullptr;
}

UActorComponent* AActor::FindComponentByName(FName Name) const
{
	for (UActorComponent* Component : ComponentList)
	{
		if (!Component->IsGarbage() && Component->GetFName() == Name) return Component;
	}
	return nullptr;
}

bool AActor::Destroy(bool, bool)
{
	// Only the world can destroy an actor, so one that is in no world returns false and stays.
	return World ? World->DestroyActor(this) : false;
}

double AActor::GetGameTimeSinceCreation() const
{
	// Counts from DispatchBeginPlay: begun at 12.5 s and asked at 20.0 s, it returns 7.5. Before
	// that CreationTime is 0, so the result is the world's whole time.
	return World ? World->GetTimeSeconds() - CreationTime : 0.0;
}
