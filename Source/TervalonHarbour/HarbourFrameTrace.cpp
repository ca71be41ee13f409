// Frame-time traces of storm rescues.
#include "HarbourGame.h"

void AHarbourPawn::RecordFrame()
{
}

void AHarbourPawn::CloseFrameTrace(bool bComplete)
{
}
