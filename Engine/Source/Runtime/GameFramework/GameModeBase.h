// The game mode names the pawn and HUD classes; the engine spawns them at play start.
#pragma once

#include "GameFramework/HUD.h"
#include "GameFramework/Info.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

UCLASS()
class AGameModeBase : public AInfo
{
	TERVALON_ENGINE_BODY()

public:
	AGameModeBase();
	explicit AGameModeBase(const FObjectInitializer& Initializer) : AGameModeBase() {}

	virtual void InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage) {}
	virtual void StartPlay() {}

	UPROPERTY()
	TSubclassOf<APawn> DefaultPawnClass;
	UPROPERTY()
	TSubclassOf<AHUD> HUDClass;
	UPROPERTY()
	TSubclassOf<APlayerController> PlayerControllerClass;
};
