// Keys the game polls in pairs: a keyboard key and the gamepad button that does the same.
#pragma once

#include "GameFramework/PlayerController.h"
#include "InputCoreTypes.h"

inline bool JustPressed(const APlayerController* Controller, const FKey& Key, const FKey& Button)
{
	return Controller->WasInputKeyJustPressed(Key) || Controller->WasInputKeyJustPressed(Button);
}

inline bool HeldDown(const APlayerController* Controller, const FKey& Key, const FKey& Button)
{
	return Controller->IsInputKeyDown(Key) || Controller->IsInputKeyDown(Button);
}
