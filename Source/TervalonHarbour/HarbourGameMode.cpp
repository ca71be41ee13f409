// The game mode holds nothing: it names the pawn the player flies and the HUD that draws it.
#include "HarbourGame.h"

AHarbourGameMode::AHarbourGameMode()
	: AGameModeBase(FObjectInitializer::Get())
{
	DefaultPawnClass = AHarbourPawn::StaticClass();
	HUDClass = AHarbourHud::StaticClass();
}

AHarbourGameMode::~AHarbourGameMode() = default;
