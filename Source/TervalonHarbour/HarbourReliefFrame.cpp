// One frame of relief mode.
#include "HarbourGame.h"

void AHarbourPawn::TickRelief(APlayerController* Controller, float DeltaSeconds)
{
}
