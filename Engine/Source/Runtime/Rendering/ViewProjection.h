// The one projection the renderer, the canvas and the player controller share: the camera's
// world transform is the eye (X forward, Y right, Z up), FieldOfView is horizontal.
#pragma once

#include "CoreMinimal.h"

class UCameraComponent;

namespace TervalonView
{
struct FView
{
	FVector Location = FVector::ZeroVector;
	FVector Forward = FVector::ForwardVector;
	FVector Right = FVector::RightVector;
	FVector Up = FVector::UpVector;
	double HorizontalFovDegrees = 90.0;
	FIntPoint Size = FIntPoint(1280, 720);
};

// Without a camera: the origin looking along +X.
FView FromCamera(const UCameraComponent* Camera, FIntPoint ViewportSize);
// The game viewport's size in pixels.
FIntPoint ViewportSize();
// False for a point behind (or at) the eye; the screen point may lie outside the viewport.
bool Project(const FView& View, const FVector& World, FVector2D& Screen);
bool Deproject(const FView& View, const FVector2D& Screen, FVector& WorldOrigin, FVector& WorldDirection);
}
