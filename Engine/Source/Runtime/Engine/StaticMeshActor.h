/*
 * An actor that carries one static mesh component and hands it out through a getter.
 */
#pragma once

#include "Components/StaticMeshComponent.h"
#include "GameFramework/Actor.h"

UCLASS()
class AStaticMeshActor : public AActor
{
	TERVALON_ENGINE_BODY()

public:
	AStaticMeshActor();
	UStaticMeshComponent* GetStaticMeshComponent() const { return StaticMeshComponent; }

private:
	UPROPERTY()
	TObjectPtr<UStaticMeshComponent> StaticMeshComponent;
};
