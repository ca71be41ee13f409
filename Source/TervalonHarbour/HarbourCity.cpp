// City sightseeing.
#include "HarbourGame.h"

void AHarbourPawn::EnterCity()
{
}

void AHarbourPawn::SetCityScenery(bool bOn)
{
}

void AHarbourPawn::TickCity(APlayerController* Controller, float DeltaSeconds)
{
}
