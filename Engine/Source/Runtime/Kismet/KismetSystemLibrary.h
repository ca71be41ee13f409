#pragma once

#include "Engine/EngineTypes.h"
#include "GameFramework/PlayerController.h"

class UKismetSystemLibrary
{
public:
	// Ends the game at the end of this frame: EndPlay runs, then the world is torn down.
	static void QuitGame(const UObject* WorldContextObject, APlayerController* SpecificPlayer,
		TEnumAsByte<EQuitPreference::Type> QuitPreference, bool bIgnorePlatformRestrictions);
	static void LaunchURL(const FString& URL);
	static FString GetProjectDirectory();
	static FString GetProjectSavedDirectory();
	static FString GetPlatformUserName();
	static double GetGameTimeInSeconds(const UObject* WorldContextObject);
	static FString GetEngineVersion() { return TEXT("Tervalon 1.0"); }
	static bool IsPackagedForDistribution() { return true; }
};
