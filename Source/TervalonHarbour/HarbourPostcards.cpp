// City postcards: finding, taking and completing them.
#include "HarbourGame.h"

void AHarbourPawn::FindPostcards()
{
}

void AHarbourPawn::TakeCityPhoto()
{
}

void AHarbourPawn::FinishPostcard()
{
	PendingPhoto.Empty();
}
