// The harbour route and free flight: flying the route, counting its stops, saving each one
// before it counts, restarting, and free flight beside the route.
#include "HarbourGame.h"

#include "HarbourCheckpoint.h"
#include "HarbourKeys.h"
#include "HarbourTempName.h"

#include "Components/StaticMeshComponent.h"
#include "GameFramework/PlayerController.h"
#include "InputCoreTypes.h"
#include "Kismet/GameplayStatics.h"
#include "Sound/SoundBase.h"

#include <cmath>

namespace
{
using Tervalon::Harbour::Flight;

// World units from the start point; 50 is half a metre.
constexpr double MovedDistance = 50.0;
constexpr double WaterfrontRange = 650.0;
constexpr float SaveNoticeSeconds = 8.0f;
const TCHAR* const SaveFailedNotice = TEXT("Could not save the harbour route. Try again.");

// Height is ignored, so a craft high above a point still counts as near it.
double HorizontalDistance(const Flight& Craft, double X, double Y)
{
	return std::hypot(Craft.X - X, Craft.Y - Y);
}

// Clears the time state carried between frames when flight pauses or starts again; position and
// speed stay as they are.
void HoldStill(Flight& Craft)
{
	Craft.Accumulator = 0.0;
	Craft.Alpha = 0.0;
}
}

// Only the number of the stop is saved, not the craft's position. Callers must leave the route
// unchanged when this returns false.
bool AHarbourPawn::SaveVisited(int Stop)
{
	const FString Temporary = TempName(CheckpointPath);
	const bool bSaved = Tervalon::Harbour::SaveCheckpoint(DiskPath(CheckpointPath), DiskPath(Temporary), Stop);
	if (!bSaved)
	{
		NoticeText = SaveFailedNotice;
		NoticeTimer = SaveNoticeSeconds;
	}
	return bSaved;
}

void AHarbourPawn::RestartRoute()
{
	// Free flight keeps no checkpoint; the route only restarts once stop 0 is on disk.
	if (!FreeFlight && !SaveVisited(0))
	{
		return;
	}
	EndClip(true);
	RouteFlight = Flight{};
	if (FreeFlight)
	{
		// Free flight has no start screen, so it goes straight back to the flying stage.
		RouteFlight.Stage = 1;
	}
	SetActorLocation(Origin);
	Airframe->SetRelativeRotation(FRotator::ZeroRotator);
	Cargo->SetVisibility(false);
	NoticeText.Empty();
	MenuIndex = 0;
	// Lets the checks for the new run be written again.
	MovedLogged = false;
	InRangeLogged = false;
	SettingsOpen = false;
}

void AHarbourPawn::StartRoute()
{
	if (RouteFlight.Stage == 3)
	{
		RestartRoute();
		// RestartRoute returns nothing; a stage still at 3 means its save failed and the finished
		// route stands.
		if (RouteFlight.Stage == 3)
		{
			return;
		}
	}
	// Read before Stage is overwritten. Stage 0 is a fresh route and gets the crew line and the
	// check; other stages just fly on.
	const bool bNewRoute = RouteFlight.Stage == 0;
	RouteFlight.Stage = 1;
	HoldStill(RouteFlight);
	if (bNewRoute)
	{
		PlayLine(0);
		WriteCheck(TEXT("started"));
	}
}

void AHarbourPawn::ResumeRoute()
{
	RouteFlight.Stage = 1;
	HoldStill(RouteFlight);
	MenuIndex = 0;
}

// The whole route flight is set aside in memory and put back on return, so free flight cannot
// change its progress.
void AHarbourPawn::ToggleFreeFlight()
{
	if (!FreeFlight)
	{
		SavedRouteFlight = RouteFlight;
		RouteFlight = Flight{};
		RouteFlight.Stage = 1;
		FreeFlight = true;
	}
	else
	{
		RouteFlight = SavedRouteFlight;
		FreeFlight = false;
	}
	SetActorLocation(Origin + FVector(RouteFlight.X, RouteFlight.Y, RouteFlight.Z));
	Cargo->SetVisibility(RouteFlight.Stop == 1);
	NoticeText.Empty();
	MenuIndex = 0;
}

void AHarbourPawn::TickRoute(APlayerController* Controller, float DeltaSeconds)
{
	if (JustPressed(Controller, EKeys::Enter, EKeys::Gamepad_Special_Right)
		|| Controller->WasInputKeyJustPressed(EKeys::Escape))
	{
		EndClip(true);
		RouteFlight.Stage = 2;
		HoldStill(RouteFlight);
		// The axes are not read while paused, so the tilt has to be levelled here.
		SetPilotTilt(FVector::ZeroVector);
		MenuIndex = 0;
		return;
	}

	const FVector Axes = FlightAxes(Controller);
	// The vertical axis comes after the time step here, unlike in Relief::Fly, where the three
	// axes stand together.
	RouteFlight.Move(Axes.X, Axes.Y, DeltaSeconds, Axes.Z, PlayerPreferences.AutoHover, Flight::HarbourBounds);
	SetActorLocation(Origin + FVector(RouteFlight.X, RouteFlight.Y, RouteFlight.Z));
	SetPilotTilt(Axes);
	// Free flight counts no stops, and the code below indexes the positions of three stops.
	if (FreeFlight || StopPositions.Num() < 3)
	{
		return;
	}

	if (!MovedLogged && HorizontalDistance(RouteFlight, 0.0, 0.0) > MovedDistance)
	{
		MovedLogged = true;
		WriteCheck(TEXT("moved"));
	}
	if (!CheckPath.IsEmpty() && !InRangeLogged && RouteFlight.Stop == 0
		&& HorizontalDistance(RouteFlight, StopPositions[0].X, StopPositions[0].Y) <= WaterfrontRange)
	{
		InRangeLogged = true;
		WriteCheck(TEXT("waterfront_in_range"));
	}
	if (!JustPressed(Controller, EKeys::SpaceBar, EKeys::Gamepad_FaceButton_Bottom))
	{
		return;
	}

	// The stop counts on a copy, which the game adopts only once the checkpoint holds it.
	Flight Next = RouteFlight;
	// Stop counts the stops already visited, so it is also the index of the next: with 1 visited,
	// the target is StopPositions[1].
	const FVector& Target = StopPositions[RouteFlight.Stop];
	// Visit has to run first, because it advances Next.Stop, the number that is then saved. Out of
	// reach, nothing is written.
	if (!Next.Visit(Target.X, Target.Y) || !SaveVisited(Next.Stop))
	{
		return;
	}
	RouteFlight = Next;
	Cargo->SetVisibility(RouteFlight.Stop == 1);
	if (PlayerPreferences.Sound && SaveSound)
	{
		UGameplayStatics::PlaySound2D(this, SaveSound, 1.0f, 1.0f, 0.0f, nullptr, nullptr, true);
	}
	// Reaching the second stop plays the lighthouse line, the others the waypoint line.
	PlayLine(RouteFlight.Stop == 2 ? 1 : 2);
	if (RouteFlight.Stop == 1)
	{
		WriteCheck(TEXT("saved_waterfront"));
	}
	if (RouteFlight.Stage == 3)
	{
		EndClip(true);
		WriteCheck(TEXT("completed"));
	}
}
