// Flight clips.
#include "HarbourGame.h"

void AHarbourPawn::EndClip(bool bKeep)
{
}

void AHarbourPawn::CaptureClip(APlayerController* Controller, float DeltaSeconds)
{
}
