#pragma once

#include "HarbourFlight.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Tervalon::Harbour
{
// One relief profile: the relief helicopter, the player's route of stops,
// the running shift or storm rescue, the credits at risk and banked, and the
// handover count of the order exchange. A plain value: the game changes a
// copy, saves it, and adopts the copy only when the save worked.
struct Relief
{
	// Stops of the harbour.
	static constexpr int Waterfront = 0;
	static constexpr int Lighthouse = 1;
	static constexpr int Moorings = 2;

	// Storm rescue states.
	static constexpr int32_t NoRescue = 0;
	static constexpr int32_t PassengerWaiting = 1;
	static constexpr int32_t PassengerAboard = 2;

	// Phases. An idle profile is in TimedShift as well.
	static constexpr int32_t TimedShift = 0;
	static constexpr int32_t FirstRescue = 1;
	static constexpr int32_t FestivalRescue = 2;
	static constexpr int32_t RescueDone = 3;

	// Shift stage ends in seconds and the credit of one handover, by stage.
	static constexpr std::array<int32_t, 4> StageEnds{900, 1020, 1140, 1320};
	static constexpr std::array<int32_t, 4> DeliveryCredits{100, 135, 175, 225};

	// The shift clock counts fixed flight steps of 1/120 s.
	static constexpr int32_t TicksPerSecond = 120;
	// Order periods are whole 72-hour spans since the Unix epoch.
	static constexpr int64_t OrderPeriodSeconds = 259200;

	static constexpr std::size_t MinRouteStops = 2;
	static constexpr std::size_t MaxRouteStops = 12;
	static constexpr int32_t MaxPending = 100'000'000;
	static constexpr int64_t MaxBanked = 1'000'000'000'000;
	static constexpr int64_t MaxOrderCount = 1'000'000'000'000;
	static constexpr uint64_t UnitIdLimit = uint64_t{1} << 52;

	Flight Craft;
	std::vector<int> Route{Waterfront, Lighthouse, Moorings};
	bool Active = false;
	bool Navigator = false;
	int32_t Rescue = NoRescue;
	int32_t Phase = TimedShift;
	int32_t RouteIndex = 0;
	int32_t ShiftStage = 0;
	int32_t ShiftTicks = 0;
	int32_t Pending = 0;
	int32_t PendingNavigator = 0;
	int64_t Banked = 0;
	int64_t BankedNavigator = 0;
	int64_t OrderPeriod = 0;
	int64_t OrderCount = 0;
	uint64_t UnitId = 0;

	// Opens a relief with its storm rescue at the Moorings.
	bool BeginRescue(bool festival);
	// True in the timed shift; in a rescue phase, whether the craft has landed.
	bool ReadyToBoard() const;
	// The shift clock ran out: the player must bank or extend.
	bool AtDecision() const;
	// Calls a storm rescue during the shift.
	bool RequestRescue();
	// One frame of relief flight. Note the frame time comes after `up` here.
	void Fly(double forward, double right, double up, double dt, bool hover);
	// Starts counting a new order period when the clock has moved into one.
	void RefreshOrder(int64_t unixSeconds);
	// Hands cargo or a passenger over at `stop`, whose position is (stopX, stopY).
	bool Handover(int stop, double stopX, double stopY, bool navigator, int64_t unixSeconds);
	// At the decision, moves on to the next, longer shift stage.
	bool Extend();
	// Banks the credits and ends the relief; `tow` is the emergency return.
	bool Settle(bool tow);
};

// 2 to 12 stops, each 0, 1 or 2, no two neighbours equal, and the first
// differs from the last, because the shift flies the route as a loop.
bool KeepsRouteRule(const std::vector<int>& route);

// Every invariant a stored profile must hold; NaN fails every comparison.
bool Valid(const Relief& relief);
} // namespace Tervalon::Harbour
