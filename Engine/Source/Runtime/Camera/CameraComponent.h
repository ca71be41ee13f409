// The view camera: its world transform is the eye; FieldOfView is horizontal, in degrees.
#pragma once

#include "Components/SceneComponent.h"
#include "Engine/Scene.h"

// Plain view settings kept in public fields; the setters and direct writes are equivalent.
UCLASS()
class UCameraComponent : public USceneComponent
{
	TERVALON_ENGINE_BODY()

public:
	UCameraComponent() = default;
	explicit UCameraComponent(const FObjectInitializer&) {}

	// Values are stored as given, with no clamping or range check in these setters.
	void SetFieldOfView(float InFieldOfView) { FieldOfView = InFieldOfView; }
	void SetPostProcessBlendWeight(float InWeight) { PostProcessBlendWeight = InWeight; }
	void SetAspectRatio(float InAspectRatio) { AspectRatio = InAspectRatio; }
	void SetConstraintAspectRatio(bool bInConstrain) { bConstrainAspectRatio = bInConstrain; }

	float FieldOfView = 90.0f;
	// Width over height, about 1.78 by default.
	float AspectRatio = 16.0f / 9.0f;
	float PostProcessBlendWeight = 1.0f;
	// One-bit fields cannot be bound to a non-const reference or have their address taken.
	uint8 bConstrainAspectRatio : 1 = false;
	uint8 bUsePawnControlRotation : 1 = false;
	FPostProcessSettings PostProcessSettings;
};
