// The relief route editor.
#include "HarbourGame.h"

void AHarbourPawn::EditReliefRoute(APlayerController* Controller)
{
}
