/*
 * Defines the global engine pointer, initially null, and the RHI globals.
 */
#include "Engine/Engine.h"
#include "RHIGlobals.h"

UEngine* GEngine = nullptr;
FRHIGlobals GRHIGlobals;
