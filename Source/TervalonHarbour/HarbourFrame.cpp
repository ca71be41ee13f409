// The frame: countdowns, the shared keys, and exactly one mode per frame.
#include "HarbourGame.h"

#include "HarbourKeys.h"
#include "HarbourUI.h"

#include "Camera/CameraComponent.h"
#include "GameFramework/PlayerController.h"
#include "InputCoreTypes.h"
#include "UnrealClient.h"

#include <cmath>

namespace
{
constexpr float StickDeadZone = 0.12f;
constexpr float ChasePitch = -14.0f;

// The dead zone is cut out without rescaling, so the value steps from 0 straight to 0.12 at its
// edge.
float StickPart(APlayerController* Controller, const FKey& Axis)
{
	const float Value = Controller->GetInputAnalogKeyState(Axis);
	return std::fabs(Value) < StickDeadZone ? 0.0f : Value;
}

// Two opposite keys held together cancel out to 0.
float KeyPair(APlayerController* Controller, const FKey& Plus, const FKey& Minus)
{
	return (Controller->IsInputKeyDown(Plus) ? 1.0f : 0.0f) - (Controller->IsInputKeyDown(Minus) ? 1.0f : 0.0f);
}

double Clamp01(double Value)
{
	return Value < 0.0 ? 0.0 : (Value > 1.0 ? 1.0 : Value);
}
}

// The modes are tested in a fixed order: city, practice, route editor, relief, then the route or
// its menu. Each one returns, so the code further down can rely on the earlier modes being off.
void AHarbourPawn::Tick(float DeltaSeconds)
{
	AActor::Tick(DeltaSeconds);
	SubtitleTimer = SubtitleTimer - DeltaSeconds < 0.0f ? 0.0f : SubtitleTimer - DeltaSeconds;
	APlayerController* Controller = Cast<APlayerController>(GetController());
	if (!Controller || !Ready)
	{
		return;
	}
	// The postcard is finished only after the engine has no screenshot request left open.
	if (!PendingPhoto.IsEmpty() && !FScreenshotRequest::IsScreenshotRequested())
	{
		FinishPostcard();
	}
	if (PlayerPreferences.Camera == 2)
	{
		UpdateCabinInstruments();
	}
	// This runs before the mode's own tick, so a change of stage made there reaches the rotor on
	// the next frame.
	UpdateRotor(DeltaSeconds);
	if (CityMode)
	{
		TickCity(Controller, DeltaSeconds);
		return;
	}
	if (PlayerPreferences.Camera == 0)
	{
		EaseChaseCameraPitch(DeltaSeconds);
	}
	const bool bHoverPressed = JustPressed(Controller, EKeys::H, EKeys::Gamepad_RightThumbstick);
	if (PracticeMode)
	{
		TickPractice(Controller, DeltaSeconds, bHoverPressed);
		return;
	}
	// At route stage 2, with neither relief nor the editor open, the timer stands still and the
	// last notice stays up.
	if (ReliefMode || RouteEditorOpen || RouteFlight.Stage != 2)
	{
		NoticeTimer -= DeltaSeconds;
		if (NoticeTimer <= 0.0f)
		{
			NoticeText.Empty();
		}
	}
	if (RouteEditorOpen)
	{
		EditReliefRoute(Controller);
		return;
	}
	const bool bFlying = ReliefMode || RouteFlight.Stage == 1;
	if (bFlying)
	{
		CaptureClip(Controller, DeltaSeconds);
		if (JustPressed(Controller, EKeys::V, EKeys::Gamepad_DPad_Up))
		{
			// The second remainder brings a negative stored value back into 0 to 2: -5 gives -1
			// after the first remainder, then 2.
			PlayerPreferences.Camera = ((PlayerPreferences.Camera + 1) % 3 + 3) % 3;
			ApplyPreferences(true);
		}
		if (bHoverPressed)
		{
			PlayerPreferences.AutoHover = !PlayerPreferences.AutoHover;
			ApplyPreferences(true);
			Notice(HarbourUI::Label(PlayerPreferences.AutoHover ? "RELIEF_HOVER" : "RELIEF_MANUAL"));
		}
	}
	if (ReliefMode)
	{
		if (TraceFrameTimes)
		{
			// Recorded before TickRelief, so a row carries the phase that the previous tick left.
			RecordFrame();
		}
		TickRelief(Controller, DeltaSeconds);
		return;
	}
	if (Controller->WasInputKeyJustPressed(EKeys::P))
	{
		FScreenshotRequest::RequestScreenshot(FString(), false, true, false);
	}
	if (!Festival && Controller->WasInputKeyJustPressed(EKeys::R))
	{
		RestartRoute();
		return;
	}
	// P and R are handled above this test, so they work from the menu as well as in flight.
	if (RouteFlight.Stage != 1)
	{
		HandleMenu(Controller);
		return;
	}
	TickRoute(Controller, DeltaSeconds);
}

// The horizontal axes are plain sums: W with the stick fully forward gives 2, so a caller that
// needs -1 to 1 must limit them itself.
FVector AHarbourPawn::FlightAxes(APlayerController* Controller)
{
	const float Forward = KeyPair(Controller, EKeys::W, EKeys::S) + StickPart(Controller, EKeys::Gamepad_LeftY);
	const float Right = KeyPair(Controller, EKeys::D, EKeys::A) + StickPart(Controller, EKeys::Gamepad_LeftX);
	const double Raise = HeldDown(Controller, EKeys::E, EKeys::Gamepad_RightShoulder) ? 1.0 : 0.0;
	const double Lower = HeldDown(Controller, EKeys::Q, EKeys::Gamepad_LeftShoulder) ? 1.0 : 0.0;
	return FVector(Forward, Right, Raise - Lower);
}

// The chase camera looks further down while a storm rescue climbs near its target stop, so
// the pad stays in view; elsewhere it rests at the view's own pitch.
float AHarbourPawn::ChaseCameraTargetPitch() const
{
	if (!ReliefMode || CurrentRelief.Rescue == 0 || StopPositions.Num() < 3)
	{
		return ChasePitch;
	}
	const int Target = CurrentRelief.Rescue == Tervalon::Harbour::Relief::PassengerAboard ? 0 : 2;
	const FVector Stop = Origin + StopPositions[Target];
	const FVector Here = GetActorLocation();
	const double Distance = std::hypot(Here.X - Stop.X, Here.Y - Stop.Y);
	// With Craft.Z at 550 the climb is 23 degrees; at a distance of 2500 Near is 0.5, so the
	// result is -14 - 11.5 = -25.5. The full effect starts at 1400 and ends at 3600.
	const double Height = (CurrentRelief.Craft.Z + 450.0) * 0.023;
	const double Climb = Height < 0.0 ? 0.0 : (Height > 25.0 ? 25.0 : Height);
	const double Near = Clamp01((3600.0 - Distance) / 2200.0);
	return static_cast<float>(ChasePitch - Climb * Near);
}

void AHarbourPawn::EaseChaseCameraPitch(float DeltaSeconds)
{
	const float Target = ChaseCameraTargetPitch();
	const FRotator Current = Camera->GetRelativeRotation();
	// Easing closes only part of the gap each time, so this cut-off ends the small leftover moves.
	if (std::fabs(Current.Pitch - Target) <= 0.02)
	{
		return;
	}
	// A frame of 0.016 s closes 6.4 percent of the gap; the clamp keeps a frame longer than 0.25 s
	// from overshooting.
	const double Ease = Clamp01(4.0 * DeltaSeconds);
	Camera->SetRelativeRotation(FRotator(Current.Pitch + (Target - Current.Pitch) * Ease, Current.Yaw, Current.Roll));
}
