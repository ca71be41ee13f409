/*
 * The common base class for textures, adding no state of its own.
 */
#pragma once

#include "UObject/ObjectPtr.h"

UCLASS()
class UTexture : public UObject
{
	TERVALON_ENGINE_BODY()

public:
	UTexture() = default;
	explicit UTexture(const FObjectInitializer&) {}
};
