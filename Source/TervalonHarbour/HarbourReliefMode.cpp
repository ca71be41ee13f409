// Relief mode: the profile, its lock, entering and leaving, the storm scenery.
#include "HarbourGame.h"

#include "HarbourReliefSave.h"
#include "HarbourStore.h"
#include "HarbourTempName.h"
#include "HarbourUI.h"

#include "Containers/StringConv.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/DateTime.h"
#include "Misc/Guid.h"
#include "Misc/Paths.h"

#include <string>

namespace
{
using Tervalon::Harbour::Relief;

// Multiplied by SunIntensity, so a sun of 10 would shine at 2.4 in a storm.
constexpr float StormSunShare = 0.24f;
// Red is cut the most and blue the least, which darkens the picture and shifts it towards blue.
const FVector4 StormColorGain(0.66, 0.72, 0.8, 1.0);

// The low 20 bits of A above the 32 bits of B; never 0, which means "no id yet".
uint64 NewUnitId()
{
	const FGuid Guid = FGuid::NewGuid();
	// Subtracting 1 gives a usable bit mask only while UnitIdLimit is a power of two.
	const uint64 Id = ((static_cast<uint64>(Guid.A) << 32) | Guid.B) & (Relief::UnitIdLimit - 1);
	return Id == 0 ? 1 : Id;
}

int64 UnixSecondsNow()
{
	// Ticks are 100 ns long; the integer division drops the fraction of a second.
	return (FDateTime::UtcNow() - FDateTime(1970, 1, 1)).Ticks / ETimespan::TicksPerSecond;
}

// An empty result is a normal state: the result screen then shows its pending line and the W key
// opens nothing.
FString ConfiguredStoreAddress()
{
	FString AppId;
	if (GConfig == nullptr || !GConfig->GetString(TEXT("Tervalon.Harbour"), TEXT("PublishedSteamAppId"), AppId, GEngineIni))
	{
		return FString();
	}
	const std::string Address = Tervalon::Harbour::WishlistAddress(std::string(TCHAR_TO_UTF8(*AppId)));
	return FString(UTF8_TO_TCHAR(Address.c_str()));
}

// The crew line that greets the player on entering: the rescue's state, else the harbour.
int EntryLine(const Relief& Profile)
{
	// The numbers are the radio cue rows named by the constants in HarbourReliefFrame.cpp. A
	// finished rescue is tested first, so it outranks the passenger state.
	if (Profile.Phase == Relief::RescueDone)
	{
		return 5;
	}
	if (Profile.Rescue == Relief::PassengerAboard)
	{
		return 4;
	}
	return Profile.Rescue == Relief::PassengerWaiting ? 3 : 0;
}
}

// There is one notice slot, so a later text replaces an earlier one and restarts its time.
void AHarbourPawn::Notice(const FString& Text)
{
	NoticeText = Text;
	NoticeTimer = 4.0f;
}

// FestivalSave picks the file, so set it before calling. No lock is taken here, which lets the
// menu show a profile without claiming it.
void AHarbourPawn::ReadRelief()
{
	const FString SaveFolder = FPaths::GetPath(CheckpointPath);
	ReliefSavePath = FPaths::Combine(SaveFolder, FestivalSave ? TEXT("HarbourFestival.sav") : TEXT("HarbourRelief.sav"));
	RouteFilePath = FPaths::Combine(SaveFolder, TEXT("HarbourRoutes/route.json"));
	StoreAddress = ConfiguredStoreAddress();

	// Loaded into a local, so an unusable file leaves CurrentRelief unchanged and only marks the
	// save as unusable.
	Relief Profile;
	const int Result = Tervalon::Harbour::LoadRelief(DiskPath(ReliefSavePath), Profile);
	ReliefSaveUsable = Result != Tervalon::Harbour::ReliefSaveUnusable;
	if (ReliefSaveUsable)
	{
		CurrentRelief = Profile;
	}
}

// On success the lock stays held and the caller has to release it; on failure it is not left held.
bool AHarbourPawn::ClaimRelief()
{
	// The lock name follows the save path, so the festival profile and the ordinary one are locked
	// separately.
	if (!ProfileLock.Acquire(DiskPath(ReliefSavePath + TEXT(".lock"))))
	{
		Notice(HarbourUI::Label("RELIEF_PROFILE_BUSY"));
		return false;
	}
	// Read again under the lock: another window may have written the profile meanwhile.
	ReadRelief();
	if (!ReliefSaveUsable)
	{
		ProfileLock.Release();
		Notice(HarbourUI::Label("RELIEF_SAVE_ERROR"));
		return false;
	}
	return true;
}

// CurrentRelief is replaced only after the file is written, so callers can try a change on a copy
// and drop it when this returns false.
bool AHarbourPawn::StoreRelief(const Relief& Next)
{
	// A damaged file is left for the player to look at, never replaced.
	if (!ReliefSaveUsable
		|| !Tervalon::Harbour::SaveRelief(DiskPath(ReliefSavePath), DiskPath(TempName(ReliefSavePath)), Next))
	{
		Notice(HarbourUI::Label("RELIEF_SAVE_ERROR"));
		return false;
	}
	CurrentRelief = Next;
	// The new profile may have begun or ended a rescue, so the scenery is brought into line.
	ShowRescueActors();
	AutosaveTimer = 0.0f;
	return true;
}

void AHarbourPawn::ShowRescueActors()
{
	const bool bStorm = ReliefMode && CurrentRelief.Rescue != Relief::NoRescue;
	// The fog's own visibility records whether the storm is showing, so sun and camera are touched
	// only on a change.
	if (IsValid(SeaFog) && bStorm != SeaFog->IsVisible())
	{
		SeaFog->SetVisibility(bStorm, true);
		if (IsValid(HarbourSun))
		{
			// Worked out from SunIntensity, not from the current brightness, so repeated storms do
			// not darken the sun further.
			HarbourSun->SetIntensity(bStorm ? StormSunShare * SunIntensity : SunIntensity);
		}
		if (IsValid(Camera))
		{
			Camera->PostProcessSettings.bOverride_ColorGain = bStorm;
			Camera->PostProcessSettings.ColorGain = StormColorGain;
		}
	}
	// Kept outside the storm test: a pickup hides the passengers while the storm goes on.
	const bool bPassengersShown = ReliefMode && CurrentRelief.Rescue == Relief::PassengerWaiting;
	for (AActor* Passenger : PassengerActors)
	{
		if (IsValid(Passenger))
		{
			Passenger->SetActorHiddenInGame(!bPassengersShown);
		}
	}
}

void AHarbourPawn::EnterRelief(bool bFestivalRelief)
{
	FestivalSave = bFestivalRelief;
	// Needed before the claim, because it sets the save path from which the lock's name is made.
	ReadRelief();
	if (!ClaimRelief())
	{
		// Goes back to the profile the menu was showing.
		FestivalSave = Festival;
		ReadRelief();
		return;
	}
	ObserveRescue(TEXT("enter"));

	Relief Next = CurrentRelief;
	// An active profile is resumed and a finished rescue keeps its result screen; otherwise a
	// rescue begins.
	if (!Next.Active && Next.Phase != Relief::RescueDone && !Next.BeginRescue(bFestivalRelief))
	{
		ProfileLock.Release();
		Notice(HarbourUI::Label("RELIEF_SAVE_ERROR"));
		return;
	}
	// Assigned once and then stored with the profile, so later entries keep the same id.
	if (Next.UnitId == 0)
	{
		Next.UnitId = NewUnitId();
	}
	Next.RefreshOrder(UnixSecondsNow());
	if (!StoreRelief(Next))
	{
		ProfileLock.Release();
		return;
	}

	ReliefMode = true;
	RefreshCrew(false);
	// StoreRelief already called this, but with ReliefMode still false, which hides the storm and
	// the passengers.
	ShowRescueActors();
	ApproachAnnounced = false;
	TowConfirmationOpen = false;
	const Tervalon::Harbour::Flight& Craft = CurrentRelief.Craft;
	SetActorLocation(Origin + FVector(Craft.X, Craft.Y, Craft.Z));
	if (IsValid(Cargo))
	{
		Cargo->SetVisibility(CurrentRelief.Phase == Relief::TimedShift && CurrentRelief.Rescue == Relief::NoRescue);
	}
	PlayLine(EntryLine(CurrentRelief));
}

// Nothing is saved here, and the final ReadRelief replaces CurrentRelief from disk, so the caller
// must store first.
void AHarbourPawn::LeaveRelief()
{
	SetPilotTilt(FVector::ZeroVector);
	if (FrameTraceWriter)
	{
		// Leaving cuts the trace short: it is closed without its completion file.
		FrameTraceWriter->Close();
		FrameTraceWriter.reset();
	}
	ProfileLock.Release();
	EndClip(true);
	ReliefMode = false;
	TowConfirmationOpen = false;
	ShowRescueActors();
	// The route flight was left untouched by relief mode, so the craft returns to where it was.
	SetActorLocation(Origin + FVector(RouteFlight.X, RouteFlight.Y, RouteFlight.Z));
	if (IsValid(Cargo))
	{
		Cargo->SetVisibility(RouteFlight.Stop == 1);
	}
	// Worked out before FestivalSave is overwritten below, as it selects the menu item the player
	// came from.
	MenuIndex = Festival ? 0 : (FestivalSave ? 4 : 3);
	// The menu shows the profile that its relief item will open next.
	FestivalSave = Festival;
	ReadRelief();
}
