// Test snapshots of the relief profile.
#include "HarbourGame.h"

void AHarbourPawn::ObserveRescue(const TCHAR* Phase) const
{
}
