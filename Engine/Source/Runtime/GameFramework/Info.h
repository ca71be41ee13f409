/*
 * A base for actors that adds nothing to AActor but a type.
 */
#pragma once

#include "GameFramework/Actor.h"

UCLASS()
class AInfo : public AActor
{
	TERVALON_ENGINE_BODY()

public:
	AInfo() = default;
	explicit AInfo(const FObjectInitializer& Initializer) : AActor(Initializer) {}
};
