// The player's controller: key polling and projection with the view camera.
#pragma once

#include "GameFramework/Controller.h"
#include "InputCoreTypes.h"

class AHUD;

UCLASS()
class APlayerController : public AController
{
	TERVALON_ENGINE_BODY()

public:
	APlayerController() = default;
	explicit APlayerController(const FObjectInitializer& Initializer) : AController(Initializer) {}

	// True only in the frame in which the key went down.
	bool WasInputKeyJustPressed(const FKey& Key) const;
	bool WasInputKeyJustReleased(const FKey& Key) const;
	bool IsInputKeyDown(const FKey& Key) const;
	// Axis value of a stick or trigger key (left stick Y positive forward); 1 or 0 for a button.
	float GetInputAnalogKeyState(const FKey& Key) const;
	float GetInputKeyTimeDown(const FKey& Key) const;

	// With the view camera (horizontal field of view); false behind the camera. With
	// bPlayerViewportRelative the point is relative to the player's viewport (the whole
	// viewport here).
	bool ProjectWorldLocationToScreen(FVector WorldLocation, FVector2D& ScreenLocation, bool bPlayerViewportRelative = false) const;
	bool DeprojectScreenPositionToWorld(float ScreenX, float ScreenY, FVector& WorldLocation, FVector& WorldDirection) const;
	void GetViewportSize(int32& SizeX, int32& SizeY) const;
	AHUD* GetHUD() const;
	template <typename T>
	T* GetHUD() const { return Cast<T>(GetHUD()); }
	void SetHUD(AHUD* NewHUD);

	bool bShowMouseCursor = false;

private:
	UPROPERTY()
	TObjectPtr<AHUD> MyHUD;
};
