// The order exchange: the other players' handover counts read from the inbox, and the profile's
// own share written to the outbox on request.
#include "HarbourGame.h"

#include "HarbourOrders.h"
#include "HarbourTempName.h"
#include "HarbourUI.h"

#include "HAL/FileManager.h"
#include "Misc/DateTime.h"
#include "Misc/Paths.h"

#include <algorithm>
#include <cstdint>

namespace
{
// 72 hours in 100-nanosecond ticks: one order period.
constexpr int64 OrderPeriodTicks = 2'592'000'000'000;

int64 CurrentOrderPeriod()
{
	return (FDateTime::UtcNow() - FDateTime(1970, 1, 1)).GetTicks() / OrderPeriodTicks;
}

}

void AHarbourPawn::RefreshCrew(bool bShare)
{
	const FString Orders = FPaths::Combine(FPaths::GetPath(CheckpointPath), TEXT("HarbourOrders"));
	const FString Inbox = FPaths::Combine(Orders, TEXT("Inbox"));
	if (bShare)
	{
		// Gives the other players' files a place to go; the share makes its own folder anyway.
		IFileManager::Get().MakeDirectory(*Inbox, true);
	}
	const int64 Period = CurrentOrderPeriod();
	PeerOrderPeriod = Period;
	const std::uint64_t Peers = Tervalon::Harbour::ReadPeerUnits(DiskPath(Inbox), Period, CurrentRelief.UnitId);
	PeerOrders = static_cast<int64>(std::min<std::uint64_t>(Peers, INT64_MAX));
	if (!bShare)
	{
		return;
	}
	const FString Name = FString::Printf(TEXT("%lld_%llu.json"), Period, CurrentRelief.UnitId);
	const FString Share = FPaths::Combine(Orders, TEXT("Outbox"), Name);
	// A count from an earlier period is never shared as this one's.
	const int64 Count = CurrentRelief.OrderPeriod == Period ? CurrentRelief.OrderCount : 0;
	if (Tervalon::Harbour::WriteOrderShare(DiskPath(Share), DiskPath(TempName(Share)), Period, CurrentRelief.UnitId,
			Count))
	{
		Notice(Share);
	}
	else
	{
		Notice(HarbourUI::Label("RELIEF_SAVE_ERROR"));
	}
}
