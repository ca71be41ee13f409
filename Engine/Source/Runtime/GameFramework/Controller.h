/*
 * Ties a controller to a pawn and keeps a control rotation of its own, apart from the actor's
 * rotation.
 */
#pragma once

#include "GameFramework/Actor.h"

class APawn;

UCLASS()
class AController : public AActor
{
	TERVALON_ENGINE_BODY()

public:
	AController() = default;
	explicit AController(const FObjectInitializer& Initializer) : AActor(Initializer) {}

	virtual void Possess(APawn* InPawn);
	virtual void UnPossess();
	APawn* GetPawn() const;
	/* Null when there is no pawn or the pawn is not a T. */
	template <typename T>
	T* GetPawn() const { return Cast<T>(GetPawn()); }
	FRotator GetControlRotation() const { return ControlRotation; }
	void SetControlRotation(const FRotator& NewRotation) { ControlRotation = NewRotation; }
	bool IsLocalController() const { return true; }
	bool IsLocalPlayerController() const { return true; }

private:
	UPROPERTY()
	TObjectPtr<APawn> Pawn;
	/* The setter only stores this; it turns neither the pawn nor this actor. */
	FRotator ControlRotation = FRotator::ZeroRotator;
};
