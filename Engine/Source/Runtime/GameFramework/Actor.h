// Actors: things placed in the world, owning their components.
#pragma once

#include "Components/SceneComponent.h"
#include "Engine/EngineTypes.h"

#include <memory>
#include <vector>

class UWorld;

// Components are held twice: OwnedComponents controls their lifetime and ComponentList gives the
// same pointers for iteration, so both must change together. The transform calls go through the
// root component; an actor without one reads as the identity transform and cannot be moved.
UCLASS()
class AActor : public UObject
{
	TERVALON_ENGINE_BODY()

public:
	AActor();
	explicit AActor(const FObjectInitializer&) : AActor() {}
	virtual ~AActor() override;

	// The base version begins and activates the components, so an override has to call it or they
	// stay idle.
	virtual void BeginPlay();
	// The base version ends play for the components, so an override has to call it too.
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);
	virtual void Tick(float DeltaSeconds);
	virtual void PostInitializeComponents() {}
	virtual void Destroyed() {}
	bool HasActorBegunPlay() const { return bActorHasBegunPlay; }

	virtual UWorld* GetWorld() const override { return World; }
	// The world is not owned. While it is null, Destroy returns false and GetGameTimeSinceCreation
	// returns 0.
	void SetWorld(UWorld* InWorld) { World = InWorld; }

	bool SetRootComponent(USceneComponent* NewRootComponent);
	USceneComponent* GetRootComponent() const { return RootComponent; }
	USceneComponent* K2_GetRootComponent() const { return RootComponent; }

	FVector GetActorLocation() const;
	FRotator GetActorRotation() const;
	FQuat GetActorQuat() const;
	FVector GetActorScale3D() const;
	FTransform GetActorTransform() const;
	FVector GetActorForwardVector() const;
	FVector GetActorRightVector() const;
	FVector GetActorUpVector() const;
	// The move is direct: no sweep is run and OutSweepHitResult is not written. The result is true
	// when there is a root component to move, so it says nothing about obstacles.
	bool SetActorLocation(const FVector& NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	bool SetActorRotation(FRotator NewRotation, ETeleportType Teleport = ETeleportType::None);
	bool SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport = ETeleportType::None);
	bool SetActorLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false,
		FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	bool SetActorLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep = false,
		FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	bool SetActorTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	void SetActorScale3D(FVector NewScale3D);
	void SetActorRelativeLocation(FVector NewRelativeLocation);
	void SetActorRelativeRotation(FRotator NewRelativeRotation);
	void AddActorWorldOffset(FVector DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	void AddActorWorldRotation(FRotator DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	void AddActorLocalRotation(FRotator DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);

	// Only records the flag here; it is virtual so that a derived class can react to the change.
	virtual void SetActorHiddenInGame(bool bNewHidden) { bHidden = bNewHidden; }
	bool IsHidden() const { return bHidden; }
	void SetActorEnableCollision(bool bNewActorEnableCollision) {}
	void SetActorTickEnabled(bool bEnabled) { PrimaryActorTick.SetTickFunctionEnable(bEnabled); }
	bool IsActorTickEnabled() const { return PrimaryActorTick.IsTickFunctionEnabled(); }
	bool ActorHasTag(FName Tag) const { return Tags.Contains(Tag); }

	// True when any of its primitive components was drawn within Tolerance seconds.
	bool WasRecentlyRendered(float Tolerance = 0.2f) const;

	UActorComponent* FindComponentByClass(const TSubclassOf<UActorComponent> ComponentClass) const;
	template <typename T>
	T* FindComponentByClass() const
	{
		// The static_cast is sound because the lookup returns only components that passed IsA for
		// T's class, and null stays null.
		return static_cast<T*>(FindComponentByClass(T::StaticClass()));
	}
	template <typename T>
	void GetComponents(TArray<T*>& OutComponents, bool bIncludeFromChildActors = false) const
	{
		// Old contents are dropped first. There is no IsGarbage test in this loop, unlike in
		// FindComponentByClass, so a caller that cares has to make it.
		OutComponents.Reset();
		for (UActorComponent* Component : GetComponentList())
		{
			if (T* Typed = Cast<T>(Component)) OutComponents.Add(Typed);
		}
	}
	UActorComponent* FindComponentByName(FName Name) const;
	// This is the live list, so adding or removing components while looping over it breaks the
	// loop; copy it first, as BeginPlay does.
	const TArray<UActorComponent*>& GetComponentList() const { return ComponentList; }
	// Takes ownership of a component made at run time (NewObject with this actor as outer).
	void AddOwnedComponent(UActorComponent* Component);
	// Destroys the component as well as unlisting it, so the pointer is dangling afterwards.
	void RemoveOwnedComponent(UActorComponent* Component);

	AActor* GetOwner() const { return Owner; }
	void SetOwner(AActor* NewOwner) { Owner = NewOwner; }
	// Asks the world to destroy this actor at the end of the frame (EndPlay runs first).
	bool Destroy(bool bNetForce = false, bool bShouldModifyLevel = true);
	bool IsActorBeingDestroyed() const { return IsGarbage(); }
	double GetGameTimeSinceCreation() const;

	// The world runs these; game code calls BeginPlay/EndPlay through them.
	void DispatchBeginPlay();
	// Begin and end are paired through bActorHasBegunPlay: a second begin, or an end without a
	// begin, does nothing.
	void DispatchEndPlay(EEndPlayReason::Type Reason);

	UPROPERTY()
	TArray<FName> Tags;
	FActorTickFunction PrimaryActorTick;

protected:
	virtual void AdoptSubobject(UObject* Subobject) override;

	UPROPERTY()
	TObjectPtr<USceneComponent> RootComponent;

private:
	// The sole owner of each component; erasing an entry deletes it.
	std::vector<std::unique_ptr<UActorComponent>> OwnedComponents;
	// Non-owning pointers in the order they were added, which is also the order of searches and of
	// begin and end calls.
	TArray<UActorComponent*> ComponentList;
	UWorld* World = nullptr;
	AActor* Owner = nullptr;
	// World time when play began for this actor, not when it was constructed.
	double CreationTime = 0.0;
	bool bHidden = false;
	// Set before BeginPlay runs; AddOwnedComponent reads it to decide whether a new component must
	// begin at once.
	bool bActorHasBegunPlay = false;
};
