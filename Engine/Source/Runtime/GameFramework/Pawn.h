/*
 * An actor that can be driven by a controller, which it points to, with virtual hooks for gaining
 * and losing one.
 */
#pragma once

#include "GameFramework/Actor.h"

class AController;

UCLASS()
class APawn : public AActor
{
	TERVALON_ENGINE_BODY()

public:
	APawn() = default;
	explicit APawn(const FObjectInitializer& Initializer) : AActor(Initializer) {}

	AController* GetController() const;
	template <typename T>
	T* GetController() const { return Cast<T>(GetController()); }
	virtual void PossessedBy(AController* NewController);
	virtual void UnPossessed();
	bool IsPlayerControlled() const;
	/* Gives the same answer as IsPlayerControlled, so an override is not needed for both. */
	bool IsLocallyControlled() const { return IsPlayerControlled(); }
	class APlayerController* GetLocalViewingPlayerController() const;

	UPROPERTY()
	TObjectPtr<AController> Controller;
};
