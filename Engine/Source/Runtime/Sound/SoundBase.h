/*
 * Common base for sounds, holding duration, volume, pitch and looping; the virtual getters let a
 * subclass work out duration or looping differently.
 */
#pragma once

#include "UObject/ObjectPtr.h"

UCLASS()
class USoundBase : public UObject
{
	TERVALON_ENGINE_BODY()

public:
	USoundBase() = default;
	explicit USoundBase(const FObjectInitializer&) {}
	// Seconds; a looping sound's single pass.
	virtual float GetDuration() const { return Duration; }
	virtual bool IsLooping() const { return bLooping; }

	float Duration = 0.0f;
	float Volume = 1.0f;
	float Pitch = 1.0f;
	bool bLooping = false;
};
