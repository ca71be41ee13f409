// The two text lines the HUD builds from the route's state.
#include "HarbourGame.h"
#include "HarbourKeyHint.h"
#include "HarbourUI.h"

#include <cmath>

using HarbourUI::Label;

FString AHarbourPawn::StatusText() const
{
	// Readiness comes first, so the stage is never reported for a scene that failed to load.
	if (!Ready)
	{
		return TEXT("Harbour scene unavailable.");
	}
	switch (RouteFlight.Stage)
	{
	case 0:
		return TEXT("[Enter] ") + Label("MENU_START") + TEXT("     [R] ") + Label("MENU_RESET");
	case 2:
		return TEXT("[Enter] ") + Label("MENU_RESUME") + TEXT("     [R] ") + Label("MENU_RESET");
	case 3:
		return TEXT("3 / 3   [R] ") + Label("MENU_RESET");
	// A route under way, stage 1, lands here and offers pause.
	default:
		return TEXT("[Enter] ") + Label("MENU_PAUSE") + TEXT("     [R] ") + Label("MENU_RESET");
	}
}

FString AHarbourPawn::DestinationText() const
{
	if (!Ready || RouteFlight.Stage == 3)
	{
		return FString();
	}
	// Free flight is tested before the stop index, because it shows its own title instead of a
	// target.
	if (FreeFlight)
	{
		return Label("MENU_FREE_FLIGHT");
	}
	const int Stop = RouteFlight.Stop;
	if (Stop < 0 || Stop >= StopPositions.Num())
	{
		return FString();
	}
	// Differences are in centimetres. With Stop 0, DX 3000 and DY 4000 the line reads "1 / 3", the
	// landmark, "50 m" and the hint "W D".
	const double DX = StopPositions[Stop].X - RouteFlight.X;
	const double DY = StopPositions[Stop].Y - RouteFlight.Y;
	return FString::Printf(TEXT("%d / 3    %s    %.0f m    %s"), Stop + 1, *Label(HarbourUI::Landmarks[Stop]),
		std::sqrt(DX * DX + DY * DY) / 100.0, *KeyHint(DX, DY));
}
