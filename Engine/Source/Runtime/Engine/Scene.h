// Post-process settings the renderer applies from the view camera.
#pragma once

#include "CoreMinimal.h"

struct FPostProcessSettings
{
	uint8 bOverride_ColorGain : 1 = false;
	uint8 bOverride_ColorSaturation : 1 = false;
	uint8 bOverride_AutoExposureBias : 1 = false;
	// Multiplies the scene's colour (RGB; W scales all three) when its override is on.
	FVector4 ColorGain = FVector4(1.0, 1.0, 1.0, 1.0);
	FVector4 ColorSaturation = FVector4(1.0, 1.0, 1.0, 1.0);
	float AutoExposureBias = 0.0f;
};
