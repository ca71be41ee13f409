// The order exchange with other players' shares.
#include "HarbourGame.h"

void AHarbourPawn::RefreshCrew(bool bShare)
{
}
