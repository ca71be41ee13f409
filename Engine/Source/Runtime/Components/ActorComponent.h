// Components: parts of an actor, owned by it.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "UObject/ObjectPtr.h"
#include "UObject/UObjectGlobals.h"

class AActor;

// Keeps three independent states: active, begun play and registered. Changing one here does not
// touch the others.
UCLASS()
class UActorComponent : public UObject
{
	TERVALON_ENGINE_BODY()

public:
	UActorComponent() = default;
	explicit UActorComponent(const FObjectInitializer&) {}

	AActor* GetOwner() const;
	// The inner call names no T, which cannot be deduced, so it picks the plain GetOwner above.
	template <typename T>
	T* GetOwner() const { return Cast<T>(GetOwner()); }
	virtual UWorld* GetWorld() const override;

	// The base versions keep the begun-play flag, so an override that skips them leaves
	// HasBegunPlay out of date.
	virtual void BeginPlay() { bHasBegunPlay = true; }
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) { bHasBegunPlay = false; }
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) {}
	virtual void Activate(bool bReset = false) { bIsActive = true; }
	virtual void Deactivate() { bIsActive = false; }
	// Goes through the virtual calls, so overrides run even if the state is unchanged; bReset
	// matters only when activating.
	void SetActive(bool bNewActive, bool bReset = false) { bNewActive ? Activate(bReset) : Deactivate(); }
	bool IsActive() const { return bIsActive; }
	bool HasBegunPlay() const { return bHasBegunPlay; }
	void RegisterComponent() { bRegistered = true; }
	void UnregisterComponent() { bRegistered = false; }
	bool IsRegistered() const { return bRegistered; }
	// Destroys the component at the end of the frame; it reads as not valid at once.
	virtual void DestroyComponent(bool bPromoteChildren = false);
	void SetComponentTickEnabled(bool bEnabled) { PrimaryComponentTick.SetTickFunctionEnable(bEnabled); }
	bool ComponentHasTag(FName Tag) const { return ComponentTags.Contains(Tag); }

	// Called by the actor that takes ownership.
	void SetOwnerActor(AActor* NewOwner);

	FActorComponentTickFunction PrimaryComponentTick;
	TArray<FName> ComponentTags;
	uint8 bAutoActivate : 1 = true;

protected:
	bool bIsActive = false;
	bool bHasBegunPlay = false;
	// Starts true, so a new component reads as registered before RegisterComponent is called.
	bool bRegistered = true;

private:
	// A raw back pointer that does not keep the actor alive by itself; null until an owner is set.
	AActor* OwnerActor = nullptr;
};
