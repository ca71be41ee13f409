// Flight practice: lift off the pad, hold a steady hover for two seconds, land again.
#include "HarbourGame.h"

#include "GameFramework/PlayerController.h"
#include "HarbourKeys.h"
#include "InputCoreTypes.h"

#include <cmath>

namespace
{
using Tervalon::Harbour::Flight;

// Unscoped, so the values can be stored in and compared with the pawn's plain int PracticeStep.
enum PracticeState
{
	Lift = 0,
	Hold = 1,
	Land = 2,
	Complete = 3,
};

// Craft heights are measured from the pad: Z -250 is 200 cm up and completes the lift. The hover
// floor is 50 cm lower, so a small sag after the lift does not break the hold.
constexpr double PadHeight = -450.0;
constexpr double LiftHeight = 200.0;
constexpr double HoldFloor = 150.0;
constexpr double SteadySpeed = 20.0;
// Two seconds of simulated flight at 120 steps a second, whatever the frame rate.
constexpr int HoldSteps = 240;
constexpr double TouchdownHeight = 1.0;

// Horizontal and vertical speed are limited separately, so drifting sideways or sinking each ends
// a steady hover.
bool SteadyHover(const Flight& Craft, double Height)
{
	return Height >= HoldFloor && std::hypot(Craft.VX, Craft.VY) < SteadySpeed && std::fabs(Craft.VZ) < SteadySpeed;
}

// One frame's state rules, in order, so a frame can pass lift and already count hover steps.
void AdvancePractice(int& State, int& CountedSteps, const Flight& Craft, int StepsTaken)
{
	const double Height = Craft.Z - PadHeight;
	if (State == Lift && Height >= LiftHeight)
	{
		State = Hold;
	}
	if (State == Hold)
	{
		// Simulation steps are counted, not frames: at 60 frames a second each frame adds 2, so
		// the hold takes 120 frames. A single unsteady frame sets the count back to zero.
		CountedSteps = SteadyHover(Craft, Height) ? CountedSteps + StepsTaken : 0;
		if (CountedSteps >= HoldSteps)
		{
			State = Land;
		}
	}
	if (State == Land && Height <= TouchdownHeight)
	{
		State = Complete;
	}
}
}

void AHarbourPawn::StartPractice()
{
	// A fresh Flight drops position and speed from an earlier attempt. RouteFlight is left alone,
	// so the route can continue from its own position afterwards.
	PracticeFlight = Flight{};
	PracticeFlight.Stage = 1;
	PracticeFlight.Z = PadHeight;
	PracticeStep = Lift;
	HoverSteps = 0;
	NoticeText.Empty();
	PracticeMode = true;
	PracticeHover = false;
	SetActorLocation(Origin + FVector(0.0, 0.0, PadHeight));
}

void AHarbourPawn::TickPractice(APlayerController* Controller, float DeltaSeconds, bool bHoverPressed)
{
	// Escape leaves at any time, but Enter only once the practice is complete.
	const bool bLeave = JustPressed(Controller, EKeys::Escape, EKeys::Gamepad_FaceButton_Right)
		|| (PracticeStep == Complete && JustPressed(Controller, EKeys::Enter, EKeys::Gamepad_FaceButton_Bottom));
	if (bLeave)
	{
		PracticeMode = false;
		SetPilotTilt(FVector::ZeroVector);
		// Puts the actor back where the route left it, then returns before practice input is read.
		SetActorLocation(Origin + FVector(RouteFlight.X, RouteFlight.Y, RouteFlight.Z));
		return;
	}
	if (bHoverPressed)
	{
		PracticeHover = !PracticeHover;
	}

	const FVector Axes = FlightAxes(Controller);
	SetPilotTilt(Axes);
	// After completion the craft stays where it landed, though the pilot's tilt still follows the
	// controls.
	if (PracticeStep != Complete)
	{
		const int Steps = PracticeFlight.Move(
			Axes.X, Axes.Y, DeltaSeconds, Axes.Z, PracticeHover, Flight::HarbourBounds);
		AdvancePractice(PracticeStep, HoverSteps, PracticeFlight, Steps);
	}
	SetActorLocation(Origin + FVector(PracticeFlight.X, PracticeFlight.Y, PracticeFlight.Z));
}
