// The temporary file a save is written to before it is moved onto its target.
#pragma once

#include "CoreMinimal.h"

// Target + "." + a new GUID in 32 upper-case hexadecimal digits + ".tmp": a fresh name beside
// the target every time, so a leftover from an earlier failed save is never reused.
FString TempName(const FString& Target);
