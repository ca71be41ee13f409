// The relief overlay's lines: the route editor, the festival result screen, the storm rescue
// or the timed shift. It only reads the pawn's state.
#include "HarbourGame.h"

#include "HarbourKeyHint.h"
#include "HarbourUI.h"

#include "Misc/DateTime.h"

#include <cmath>

namespace
{
using HarbourUI::Label;
using Tervalon::Harbour::Relief;

// Horizontal world units, 6.5 m.
constexpr double LandingReach = 650.0;
// One unit above the -450 that RescueLines takes as height zero, so a craft within 1 cm of the
// deck counts as resting.
constexpr double PadRestZ = -449.0;
// 72 hours in 100 ns ticks: 72 * 3600 s = 259,200 s, times 10,000,000.
constexpr int64 OrderPeriodTicks = 2'592'000'000'000;

// Where the player is heading and how far, read once per call.
struct FReliefTarget
{
	int Stop = 0;
	double Metres = 0.0;
	double Units = 0.0;
	FString Hint;
};

// Follows the same choice of stop as TargetStop in HarbourReliefFrame.cpp, so the overlay names
// the stop at which the handover is tested.
FReliefTarget FindTarget(const Relief& Profile, const TArray<FVector>& StopPositions)
{
	FReliefTarget Target;
	Target.Stop = Profile.Rescue == Relief::PassengerWaiting ? Relief::Moorings
		: Profile.Rescue == Relief::PassengerAboard          ? Relief::Waterfront
															 : Profile.Route[static_cast<size_t>(Profile.RouteIndex)];
	// Without a position the stop can still be named; distance stays 0 and the hint empty.
	if (!StopPositions.IsValidIndex(Target.Stop))
	{
		return Target;
	}
	// Offsets run from the craft to the stop. With DX 300 and DY 400 the distance is 500 units,
	// shown as 5 m.
	const double DX = StopPositions[Target.Stop].X - Profile.Craft.X;
	const double DY = StopPositions[Target.Stop].Y - Profile.Craft.Y;
	Target.Units = std::sqrt(DX * DX + DY * DY);
	Target.Metres = Target.Units / 100.0;
	Target.Hint = KeyHint(DX, DY);
	return Target;
}

FString Checkbox(bool bOn)
{
	return bOn ? TEXT(" [x]") : TEXT(" [ ]");
}

FString HoverLabel(bool bAutoHover)
{
	return Label(bAutoHover ? "RELIEF_HOVER" : "RELIEF_MANUAL");
}

// Stops are stored from 0 but shown from 1 to match the number keys, so the route {0, 2} reads "1
// 3".
TArray<FString> RouteEditorLines(const std::vector<int>& EditedRoute)
{
	TArray<FString> Lines;
	Lines.Add(Label("RELIEF_ROUTE"));
	for (int Stop = 0; Stop < 3; ++Stop)
	{
		Lines.Add(FString::Printf(TEXT("[%d] "), Stop + 1) + Label(HarbourUI::Landmarks[Stop]));
	}
	FString Route;
	for (const int Stop : EditedRoute)
	{
		Route += FString::Printf(TEXT(" %d"), Stop + 1);
	}
	// An empty route shows the hint in place of a blank line.
	Lines.Add(EditedRoute.empty() ? Label("RELIEF_ROUTE_HINT") : Route);
	Lines.Add(TEXT("[Backspace]  \u2190      [Enter]  \u2713      [Esc]  \u00D7"));
	Lines.Add(Label("RELIEF_ROUTE_FILE"));
	return Lines;
}

TArray<FString> ResultScreenLines(const Relief& Profile, const FString& StoreAddress)
{
	TArray<FString> Lines;
	Lines.Add(Label("CREW_SAFE_ASHORE"));
	Lines.Add(Label("RELIEF_BANK") + FString::Printf(TEXT("  %lld"), static_cast<long long>(Profile.Banked)));
	Lines.Add(TEXT("[Enter / A] ") + Label("MENU_RESET"));
	// Uses the same test as the W key in TickRelief, so the key is offered only when it does
	// something.
	Lines.Add(StoreAddress.IsEmpty() ? Label("RELIEF_STORE_PENDING") : TEXT("[W / Y] ") + Label("STORE_WISHLIST_CTA"));
	Lines.Add(TEXT("[Esc / B] ") + Label("MENU_PAUSE"));
	return Lines;
}

FString RescueAction(const Relief& Profile, const FReliefTarget& Target)
{
	if (Target.Units > LandingReach && Profile.Craft.Z <= PadRestZ)
	{
		return Label("PRACTICE_LIFT");
	}
	if (Target.Units <= LandingReach && !Profile.ReadyToBoard())
	{
		return Label("PRACTICE_LAND");
	}
	return (Profile.Navigator ? TEXT("[J / D\u2192] ") : TEXT("[Space / A] ")) + Label("RELIEF_HANDOVER");
}

TArray<FString> RescueLines(const Relief& Profile, const FReliefTarget& Target, bool bAutoHover)
{
	const Tervalon::Harbour::Flight& Craft = Profile.Craft;
	TArray<FString> Lines;
	Lines.Add(Label(Profile.Rescue == Relief::PassengerAboard ? "RELIEF_RESCUE_SHELTER" : "RELIEF_RESCUE_PICKUP"));
	Lines.Add(Label(HarbourUI::Landmarks[Target.Stop]) + FString::Printf(TEXT("   %.0f m   %s"), Target.Metres, *Target.Hint));
	// Height is measured from Z -450, so Z -200 shows 2.5 m. Ground speed leaves out vertical
	// motion: VX 300 and VY 400 show 5.0 m/s.
	Lines.Add(Label("DECK_HEIGHT") + FString::Printf(TEXT("  %.1f m    "), (Craft.Z + 450.0) / 100.0) + Label("GROUND_SPEED")
		+ FString::Printf(TEXT("  %.1f m/s"), std::hypot(Craft.VX, Craft.VY) / 100.0));
	Lines.Add(TEXT("[H / R3] ") + HoverLabel(bAutoHover) + TEXT("   Q/E \u00B7 LB/RB"));
	Lines.Add(RescueAction(Profile, Target));
	Lines.Add(TEXT("[N / D\u2190] ") + Label("RELIEF_NAVIGATOR") + Checkbox(Profile.Navigator));
	Lines.Add(TEXT("[F9] ") + Label("RELIEF_SAVE") + TEXT("     [Esc / B] ") + Label("MENU_PAUSE"));
	return Lines;
}

// Whole 72-hour order periods since the Unix epoch.
int64 CurrentOrderPeriod()
{
	// Integer division, so the number steps up by one every 72 hours, at the same moment for every
	// player whose clock is right.
	return (FDateTime::UtcNow() - FDateTime(1970, 1, 1)).Ticks / OrderPeriodTicks;
}

TArray<FString> ShiftHeaderLines(const Relief& Profile, int64 PeerOrders, int64 PeerOrderPeriod)
{
	// Indexes both stage tables below without a check, so it must stay within their size.
	const int Stage = Profile.ShiftStage;
	// Stage ends are counted from the start of the shift. Were a stage to end at 300 s with 125 s
	// flown, 175 s would remain, shown as 02:55.
	const int SecondsLeft = Relief::StageEnds[static_cast<size_t>(Stage)] - Profile.ShiftTicks / Relief::TicksPerSecond;
	// The table holds hundredths: an entry of 150 would show as ×1.50.
	const double Multiplier = Relief::DeliveryCredits[static_cast<size_t>(Stage)] / 100.0;
	const int64 Period = CurrentOrderPeriod();
	// A count belongs to the period it was stored with. Once the period has moved on it is shown
	// as 0, here and for the peers, without changing the profile.
	const int64 OwnCount = Profile.OrderPeriod == Period ? Profile.OrderCount : 0;
	const int64 PeersCount = PeerOrderPeriod == Period ? PeerOrders : 0;
	// The goal cycles through 24, 36 and 48 in successive periods; period 7 gives 7 % 3 = 1, so
	// 36.
	const int Goal = static_cast<int>(Period % 3) * 12 + 24;

	TArray<FString> Lines;
	Lines.Add(Label("RELIEF_SHIFT") + FString::Printf(TEXT("  %02d:%02d"), SecondsLeft / 60, SecondsLeft % 60));
	Lines.Add(Label("RELIEF_PENDING") + FString::Printf(TEXT("  %d   \u00D7%.2f"), Profile.Pending, Multiplier));
	// Banked navigator credits and those still pending are shown apart, as a sum the reader can
	// follow.
	Lines.Add(Label("RELIEF_BANK") + FString::Printf(TEXT("  %lld    "), static_cast<long long>(Profile.Banked))
		+ Label("RELIEF_NAVIGATOR")
		+ FString::Printf(TEXT("  %lld + %d"), static_cast<long long>(Profile.BankedNavigator), Profile.PendingNavigator));
	Lines.Add(TEXT("[O] ") + Label("RELIEF_ORDER")
		+ FString::Printf(TEXT("  %lld / %d"), static_cast<long long>(OwnCount + PeersCount), Goal));
	return Lines;
}

// The request key is offered only when no rescue is under way; otherwise the line tells which leg
// is being flown.
FString ShiftRescueLine(const Relief& Profile)
{
	if (Profile.Rescue == Relief::PassengerWaiting)
	{
		return Label("RELIEF_RESCUE_PICKUP");
	}
	if (Profile.Rescue == Relief::PassengerAboard)
	{
		return Label("RELIEF_RESCUE_SHELTER");
	}
	return TEXT("[T] ") + Label("RELIEF_RESCUE");
}

// Appends to the caller's header lines. The handover key shown depends on the navigator, as J and
// Space are separate requests in TickRelief.
void AddShiftFlightLines(TArray<FString>& Lines, const Relief& Profile, const FReliefTarget& Target, bool bAutoHover,
	bool bRecording)
{
	Lines.Add(Label(HarbourUI::Landmarks[Target.Stop]) + FString::Printf(TEXT("  %.0f m   %s"), Target.Metres, *Target.Hint));
	Lines.Add((Profile.Navigator ? TEXT("[J] ") : TEXT("[Space] ")) + Label("RELIEF_HANDOVER"));
	Lines.Add(ShiftRescueLine(Profile));
	Lines.Add(TEXT("[N] ") + Label("RELIEF_NAVIGATOR") + Checkbox(Profile.Navigator));
	Lines.Add(TEXT("WASD   Q/E    [H] ") + HoverLabel(bAutoHover));
	Lines.Add(TEXT("[F9] ") + Label("RELIEF_SAVE") + TEXT("    [Esc] ") + Label("MENU_PAUSE"));
	Lines.Add(TEXT("[Backspace] ") + Label("RELIEF_TOW"));
	Lines.Add(TEXT("[B] ") + Label("RELIEF_CLIP") + (bRecording ? TEXT("  \u25CF") : TEXT("")));
}
}

// Chooses one screen by priority: route editor, result, rescue, then shift. It is const and
// rebuilds the text on each call, so there is no cached state to refresh.
TArray<FString> AHarbourPawn::ReliefMenu() const
{
	if (RouteEditorOpen)
	{
		return RouteEditorLines(EditedRoute);
	}
	const Relief& Profile = CurrentRelief;
	if (Profile.Phase == Relief::RescueDone)
	{
		return ResultScreenLines(Profile, StoreAddress);
	}
	const FReliefTarget Target = FindTarget(Profile, StopPositions);
	const bool bRescuePhase = Profile.Phase == Relief::FirstRescue || Profile.Phase == Relief::FestivalRescue;
	// With the tow question open even a rescue phase moves on to the shift header, where the
	// question is added.
	if (bRescuePhase && !TowConfirmationOpen)
	{
		return RescueLines(Profile, Target, PlayerPreferences.AutoHover);
	}

	TArray<FString> Lines = ShiftHeaderLines(Profile, PeerOrders, PeerOrderPeriod);
	// Tested before the decision, matching TickRelief, where Enter answers an open tow question
	// first.
	if (TowConfirmationOpen)
	{
		Lines.Add(Label("RELIEF_TOW") + TEXT("    [Enter] \u2713    [Esc] \u00D7"));
	}
	else if (Profile.AtDecision())
	{
		Lines.Add(TEXT("[Enter] ") + Label("RELIEF_COLLECT"));
		// Stage 3 is the last, so from there the player can only collect.
		if (Profile.ShiftStage < 3)
		{
			Lines.Add(TEXT("[C] ") + Label("RELIEF_EXTEND"));
		}
	}
	else
	{
		// A live Movie means a clip is being recorded, which lights the dot beside its key.
		AddShiftFlightLines(Lines, Profile, Target, PlayerPreferences.AutoHover, Movie != nullptr);
	}
	return Lines;
}
