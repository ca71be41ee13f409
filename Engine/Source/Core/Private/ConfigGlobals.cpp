/*
 * Defines the shared config cache pointer, null at start, and four ini strings, empty at start.
 */
#include "Misc/ConfigCacheIni.h"

FConfigCacheIni* GConfig = nullptr;
FString GEngineIni;
FString GGameIni;
FString GGameUserSettingsIni;
FString GInputIni;
