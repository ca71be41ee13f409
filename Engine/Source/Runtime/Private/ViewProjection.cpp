/*
 * Converts between world positions and viewport pixels. FromCamera copies the eye's position, axes
 * and clamped field of view into an FView, which Project and Deproject read without going back to
 * the camera. Those two are inverses, so a change to one formula must be mirrored in the other.
 */
#include "Rendering/ViewProjection.h"

#include "Camera/CameraComponent.h"
#include "Engine/Engine.h"

TervalonView::FView TervalonView::FromCamera(const UCameraComponent* Camera, FIntPoint ViewportSize)
{
	FView View;
	View.Size = ViewportSize;
	if (!Camera) return View;
	const FTransform Eye = Camera->GetComponentTransform();
	View.Location = Eye.GetLocation();
	View.Forward = Eye.GetRotation().GetForwardVector();
	View.Right = Eye.GetRotation().GetRightVector();
	View.Up = Eye.GetRotation().GetUpVector();
	// Keeps the half angle at 85 degrees or less; its tangent, used below, grows without bound
	// towards 90.
	View.HorizontalFovDegrees = FMath::Clamp(static_cast<double>(Camera->FieldOfView), 1.0, 170.0);
	return View;
}

FIntPoint TervalonView::ViewportSize()
{
	if (GEngine && GEngine->GameViewport && GEngine->GameViewport->Viewport) return GEngine->GameViewport->Viewport->GetSizeXY();
	return FIntPoint(1280, 720);
}

bool TervalonView::Project(const FView& View, const FVector& World, FVector2D& Screen)
{
	const FVector Delta = World - View.Location;
	const double Depth = Delta | View.Forward;
	// The negated comparison also rejects a NaN depth.
	if (!(Depth > 1e-6) || View.Size.X <= 0 || View.Size.Y <= 0) return false;
	const double TanHalf = std::tan(FMath::DegreesToRadians(View.HorizontalFovDegrees) * 0.5);
	const double Aspect = static_cast<double>(View.Size.X) / View.Size.Y;
	// At 1280x720 and 90 degrees, a point 100 ahead, 50 right and 50 up gives NdcX 0.5 and NdcY
	// 0.889, so pixel (960, 40).
	const double NdcX = (Delta | View.Right) / (Depth * TanHalf);
	const double NdcY = (Delta | View.Up) * Aspect / (Depth * TanHalf);
	Screen.X = (NdcX + 1.0) * 0.5 * View.Size.X;
	Screen.Y = (1.0 - NdcY) * 0.5 * View.Size.Y;
	return true;
}

bool TervalonView::Deproject(const FView& View, const FVector2D& Screen, FVector& WorldOrigin, FVector& WorldDirection)
{
	if (View.Size.X <= 0 || View.Size.Y <= 0) return false;
	const double TanHalf = std::tan(FMath::DegreesToRadians(View.HorizontalFovDegrees) * 0.5);
	const double Aspect = static_cast<double>(View.Size.X) / View.Size.Y;
	const double NdcX = Screen.X / View.Size.X * 2.0 - 1.0;
	const double NdcY = 1.0 - Screen.Y / View.Size.Y * 2.0;
	WorldOrigin = View.Location;
	WorldDirection = (View.Forward + View.Right * (NdcX * TanHalf) + View.Up * (NdcY * TanHalf / Aspect)).GetSafeNormal();
	return true;
}
