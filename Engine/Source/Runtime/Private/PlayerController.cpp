/*
 * Answers a player controller's questions about input, viewport and view by forwarding to shared
 * services, and holds the HUD reference. Key queries go to FEngineInput::Get() and take no account
 * of which controller asks. The two projection methods build a fresh view from the world's camera
 * and the viewport size on each call, so they follow camera changes and resizes without any cache
 * to refresh.
 */
#include "GameFramework/PlayerController.h"

#include "Camera/CameraComponent.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/HUD.h"
#include "Input/EngineInput.h"
#include "Rendering/ViewProjection.h"

bool APlayerController::WasInputKeyJustPressed(const FKey& Key) const
{
	return FEngineInput::Get().WasJustPressed(Key);
}

bool APlayerController::WasInputKeyJustReleased(const FKey& Key) const
{
	return FEngineInput::Get().WasJustReleased(Key);
}

bool APlayerController::IsInputKeyDown(const FKey& Key) const
{
	return FEngineInput::Get().IsDown(Key);
}

float APlayerController::GetInputAnalogKeyState(const FKey& Key) const
{
	return FEngineInput::Get().GetAnalog(Key);
}

float APlayerController::GetInputKeyTimeDown(const FKey& Key) const
{
	return FEngineInput::Get().GetTimeDown(Key);
}

void APlayerController::GetViewportSize(int32& SizeX, int32& SizeY) const
{
	const FIntPoint Size = TervalonView::ViewportSize();
	SizeX = Size.X;
	SizeY = Size.Y;
}

// Returns what Project reports, so check the result before using ScreenLocation. Without a world,
// FromCamera is handed a null camera.
bool APlayerController::ProjectWorldLocationToScreen(FVector WorldLocation, FVector2D& ScreenLocation, bool bPlayerViewportRelative) const
{
	const UWorld* World = GetWorld();
	const UCameraComponent* Camera = World ? World->FindViewCamera() : nullptr;
	return TervalonView::Project(TervalonView::FromCamera(Camera, TervalonView::ViewportSize()), WorldLocation, ScreenLocation);
}

// The reverse of ProjectWorldLocationToScreen, built from the same camera and viewport size so
// that the two agree.
bool APlayerController::DeprojectScreenPositionToWorld(float ScreenX, float ScreenY, FVector& WorldLocation, FVector& WorldDirection) const
{
	const UWorld* World = GetWorld();
	const UCameraComponent* Camera = World ? World->FindViewCamera() : nullptr;
	return TervalonView::Deproject(TervalonView::FromCamera(Camera, TervalonView::ViewportSize()), FVector2D(ScreenX, ScreenY),
		WorldLocation, WorldDirection);
}

AHUD* APlayerController::GetHUD() const
{
	return MyHUD.Get();
}

void APlayerController::SetHUD(AHUD* NewHUD)
{
	MyHUD = NewHUD;
}
