// The key hint that follows a distance on the HUD: which keys lead to a target this far away.
#pragma once

#include "CoreMinimal.h"

// "W " or "S " when the target lies more than 5 m ahead or behind along X, then "D" or "A"
// when it lies more than 5 m to the right or left along Y.
inline FString KeyHint(double DX, double DY)
{
	FString Hint = DX > 500.0 ? TEXT("W ") : (DX < -500.0 ? TEXT("S ") : TEXT(""));
	Hint += DY > 500.0 ? TEXT("D") : (DY < -500.0 ? TEXT("A") : TEXT(""));
	return Hint;
}
