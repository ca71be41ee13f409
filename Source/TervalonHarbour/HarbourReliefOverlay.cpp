// The relief overlay's lines.
#include "HarbourGame.h"

TArray<FString> AHarbourPawn::ReliefMenu() const
{
	return TArray<FString>();
}
