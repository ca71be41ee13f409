// One frame of relief mode: keys, flight, handovers, the tow question, the decision and the
// festival result screen. Every lasting change is made on a copy and adopted once stored.
#include "HarbourGame.h"

#include "HarbourKeys.h"
#include "HarbourUI.h"

#include "Components/StaticMeshComponent.h"
#include "GameFramework/PlayerController.h"
#include "HAL/PlatformProcess.h"
#include "InputCoreTypes.h"
#include "Misc/DateTime.h"

#include <cmath>

namespace
{
using Tervalon::Harbour::Relief;

// Counts from the last successful StoreRelief, which also resets the timer, so a handover
// postpones the next autosave.
constexpr float AutosaveSeconds = 15.0f;
// Horizontal distance in world units; the overlay divides these by 100, so 1500 is 15 m.
constexpr double ApproachRange = 1500.0;

// The crew lines by their row of the radio cues.
constexpr int HarbourLine = 0;
constexpr int LighthouseLine = 1;
constexpr int WaypointLine = 2;
constexpr int PickupLine = 3;
constexpr int ShelterLine = 4;
constexpr int SafeAshoreLine = 5;

// A rescue in progress overrides the route. FindTarget in the overlay makes the same choice, so
// change both together, or the hint would lead to one stop while the handover is tested at
// another. RouteIndex must be a valid index into Route, since it is not checked here.
int TargetStop(const Relief& Profile)
{
	if (Profile.Rescue == Relief::PassengerWaiting)
	{
		return Relief::Moorings;
	}
	if (Profile.Rescue == Relief::PassengerAboard)
	{
		return Relief::Waterfront;
	}
	return Profile.Route[static_cast<size_t>(Profile.RouteIndex)];
}
}

// The branches run in order of priority: leaving, result screen, opening the tow question, flight,
// then the decision. Nearly every branch returns, so that one key press is not answered twice in a
// frame.
void AHarbourPawn::TickRelief(APlayerController* Controller, float DeltaSeconds)
{
	const bool bLeave = JustPressed(Controller, EKeys::Escape, EKeys::Gamepad_FaceButton_Right);
	const bool bConfirm = JustPressed(Controller, EKeys::Enter, EKeys::Gamepad_FaceButton_Bottom);
	const auto PlaceAtCraft = [this]
	{
		const Tervalon::Harbour::Flight& Craft = CurrentRelief.Craft;
		SetActorLocation(Origin + FVector(Craft.X, Craft.Y, Craft.Z));
	};

	if (Controller->WasInputKeyJustPressed(EKeys::O))
	{
		RefreshCrew(true);
	}
	if (bLeave)
	{
		// The first Escape only closes an open tow question. Otherwise the profile must reach the
		// disk before leaving, so a failed save keeps the player in relief mode.
		if (TowConfirmationOpen)
		{
			TowConfirmationOpen = false;
		}
		else if (StoreRelief(CurrentRelief))
		{
			// Runs before LeaveRelief, which rereads the profile and may switch to the other save
			// path.
			ObserveRescue(TEXT("exit"));
			LeaveRelief();
		}
		return;
	}

	if (CurrentRelief.Phase == Relief::RescueDone)
	{
		if (JustPressed(Controller, EKeys::W, EKeys::Gamepad_FaceButton_Top) && !StoreAddress.IsEmpty())
		{
			FPlatformProcess::LaunchURL(*StoreAddress, nullptr, nullptr);
		}
		Relief Next = CurrentRelief;
		// The && order matters: nothing is stored unless the rescue could begin, and the craft
		// moves only after the store has replaced CurrentRelief.
		if (bConfirm && Next.BeginRescue(true) && StoreRelief(Next))
		{
			PlaceAtCraft();
			ApproachAnnounced = false;
			PlayLine(PickupLine);
		}
		return;
	}

	if (JustPressed(Controller, EKeys::BackSpace, EKeys::Gamepad_Special_Left))
	{
		// Returning here keeps an Enter pressed in the same frame from answering the question.
		// While it is open the flight branch is skipped, so Fly is not called.
		TowConfirmationOpen = true;
		return;
	}

	if (!TowConfirmationOpen && !CurrentRelief.AtDecision())
	{
		if (JustPressed(Controller, EKeys::N, EKeys::Gamepad_DPad_Left))
		{
			Relief Next = CurrentRelief;
			Next.Navigator = !Next.Navigator;
			if (!StoreRelief(Next))
			{
				return;
			}
		}
		if (JustPressed(Controller, EKeys::T, EKeys::Gamepad_LeftThumbstick))
		{
			Relief Next = CurrentRelief;
			if (Next.RequestRescue() && StoreRelief(Next))
			{
				// The target changes to the pickup, so its approach may be announced afresh.
				ApproachAnnounced = false;
				PlayLine(PickupLine);
			}
		}

		const FVector Axes = FlightAxes(Controller);
		// Flight changes CurrentRelief directly rather than a copy, so recent movement exists only
		// in memory until the next store.
		CurrentRelief.Fly(Axes.X, Axes.Y, Axes.Z, DeltaSeconds, PlayerPreferences.AutoHover);
		PlaceAtCraft();
		SetPilotTilt(Axes);
		// Fly can reach the decision point, so it is tested again here; returning stops a handover
		// in the frame where the time ran out.
		if (CurrentRelief.AtDecision())
		{
			// The clock ran out in this frame: the decision point is kept on disk at once.
			StoreRelief(CurrentRelief);
			return;
		}

		const int Target = TargetStop(CurrentRelief);
		if (!StopPositions.IsValidIndex(Target))
		{
			return;
		}
		const FVector& Stop = StopPositions[Target];
		const double Distance = std::hypot(Stop.X - CurrentRelief.Craft.X, Stop.Y - CurrentRelief.Craft.Y);
		// Announced once per target. With the navigator on the flag stays unset, so switching it
		// off within range still plays the line.
		if (Distance <= ApproachRange && !ApproachAnnounced && !CurrentRelief.Navigator)
		{
			PlayLine(Target == Relief::Lighthouse ? LighthouseLine : HarbourLine);
			ApproachAnnounced = true;
		}

		const bool bNavigatorHandover = JustPressed(Controller, EKeys::J, EKeys::Gamepad_DPad_Right);
		if (bNavigatorHandover || JustPressed(Controller, EKeys::SpaceBar, EKeys::Gamepad_FaceButton_Bottom))
		{
			// Taken before the store, which replaces CurrentRelief with the state after the
			// handover; the old state decides between delivery, pickup and waypoint below.
			const int32 RescueBefore = CurrentRelief.Rescue;
			Relief Next = CurrentRelief;
			// A refused handover or a failed store leaves CurrentRelief as it was and falls
			// through to the autosave.
			if (Next.Handover(Target, Stop.X, Stop.Y, bNavigatorHandover, FDateTime::UtcNow().ToUnixTimestamp())
				&& StoreRelief(Next))
			{
				ApproachAnnounced = false;
				int Line = WaypointLine;
				if (RescueBefore == Relief::PassengerAboard)
				{
					ObserveRescue(TEXT("delivery"));
					ClipDelivered = true;
					CloseFrameTrace(true);
					Line = SafeAshoreLine;
				}
				else if (RescueBefore == Relief::PassengerWaiting)
				{
					ObserveRescue(TEXT("pickup"));
					Line = ShelterLine;
				}
				if (IsValid(Cargo))
				{
					Cargo->SetVisibility(CurrentRelief.Active && CurrentRelief.Phase == Relief::TimedShift
						&& CurrentRelief.Rescue == Relief::NoRescue);
				}
				PlayLine(Line);
				return;
			}
		}

		AutosaveTimer += DeltaSeconds;
		const bool bSaveNow = Controller->WasInputKeyJustPressed(EKeys::F9);
		if (AutosaveTimer >= AutosaveSeconds || bSaveNow)
		{
			// Reset before the attempt, so a failed autosave is tried again after another 15
			// seconds rather than in the next frame.
			AutosaveTimer = 0.0f;
			// StoreRelief has to come first in the condition: it must run for timed saves too,
			// while the notice is for F9 alone.
			if (StoreRelief(CurrentRelief) && bSaveNow)
			{
				Notice(HarbourUI::Label("RELIEF_SAVE") + TEXT("  \u2713"));
			}
		}
		return;
	}

	Relief Next = CurrentRelief;
	// Reached with the tow question open or at the decision point. The flag tells Settle which of
	// the two Enter is confirming.
	if (bConfirm && Next.Settle(TowConfirmationOpen) && StoreRelief(Next))
	{
		LeaveRelief();
		// LeaveRelief has read the menu's profile again: its bank is what the player keeps.
		Notice(HarbourUI::Label("RELIEF_BANK") + FString::Printf(TEXT("  %lld"), static_cast<long long>(CurrentRelief.Banked)));
		return;
	}
	if (TowConfirmationOpen)
	{
		return;
	}
	if (JustPressed(Controller, EKeys::C, EKeys::Gamepad_FaceButton_Top) && Next.Extend())
	{
		StoreRelief(Next);
	}
}
