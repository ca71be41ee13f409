// Start-up, shutdown, the check log and the conversion of engine paths to disk paths.
#include "HarbourGame.h"
#include "HarbourUI.h"

#include "Components/AudioComponent.h"
#include "Components/DirectionalLightComponent.h"
#include "Components/SkyLightComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/DirectionalLight.h"
#include "Engine/Engine.h"
#include "Engine/SkyLight.h"
#include "Engine/StaticMesh.h"
#include "Engine/Texture2D.h"
#include "HAL/IConsoleManager.h"
#include "HAL/PlatformMisc.h"
#include "Kismet/GameplayStatics.h"
#include "Materials/MaterialInterface.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/Parse.h"
#include "Misc/Paths.h"
#include "Sound/SoundBase.h"

#include "HarbourCheckpoint.h"
#include "HarbourLabels.h"
#include "HarbourLeftovers.h"

namespace
{
// Null when the asset is missing or is of another class, since Cast rejects a mismatch; callers
// decide whether that is fatal.
template <typename T>
T* LoadAsset(const TCHAR* Path)
{
	return Cast<T>(StaticLoadObject(T::StaticClass(), nullptr, Path));
}

// Component itself is dereferenced without a test, so it must not be null.
bool HasMesh(const UStaticMeshComponent* Component)
{
	return Component->GetStaticMesh() != nullptr;
}

bool CommandSwitch(const TCHAR* Name)
{
	return FParse::Param(FCommandLine::Get(), Name);
}

// Names reported by WriteConsoleVariables; one that the console manager does not know is left out
// of the log.
const TCHAR* const CheckedConsoleVariables[] = {
	TEXT("r.RDG.ParallelDestruction"),
	TEXT("r.RDG.ParallelExecute"),
	TEXT("r.Visibility.TaskSchedule"),
};
}

std::filesystem::path AHarbourPawn::DiskPath(const FString& Path)
{
	// Every character counts, so the core sees exactly the path the engine holds.
	const FTCHARToUTF8 Utf8(*Path, Path.Len());
	// The char8_t string marks the bytes as UTF-8. A plain char string would be read in the native
	// narrow encoding, which on Windows can garble non-ASCII folder names.
	return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(Utf8.Get()), Utf8.Length()));
}

// Appends one line per call and does nothing without a check log, so callers need not test
// CheckPath first.
void AHarbourPawn::WriteCheck(const TCHAR* Text) const
{
	if (CheckPath.IsEmpty())
	{
		return;
	}
	// A check log that cannot be written must never disturb the game itself.
	FFileHelper::SaveStringToFile(FString(Text) + TEXT("\n"), *CheckPath,
		FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM, &IFileManager::Get(), FILEWRITE_Append);
}

// Each start-up step may return early, and Ready is set only once all of them have passed. The
// order matters: the check log decides the save folder, the checkpoint path decides where
// leftovers are looked for, and the stop positions must be known before progress is restored.
void AHarbourPawn::BeginPlay()
{
	APawn::BeginPlay();
	Origin = GetActorLocation();
	if (GConfig)
	{
		GConfig->GetString(TEXT("/Script/EngineSettings.GeneralProjectSettings"), TEXT("ProjectVersion"),
			ProjectVersion, GGameIni);
	}
	if (!LoadHelicopterAssets())
	{
		return;
	}
	ReadPreferences();
	if (!ChooseCheckLog())
	{
		return;
	}
	ChooseSaveFolder();
	RemoveLeftoverSaves(DiskPath(FPaths::GetPath(CheckpointPath)));
	if (!FindRouteStops() || !LoadCrewVoices())
	{
		return;
	}
	if (!HasMesh(Airframe) || !HasMesh(Cargo) || !TitleArt || !Breeze || !SaveSound)
	{
		return;
	}
	Festival = CommandSwitch(TEXT("HarbourFestival"));
	// The configuration is asked only when the switch is absent, so the command line can turn the
	// preset on but cannot turn it off.
	if (!Festival && GConfig)
	{
		GConfig->GetBool(TEXT("Tervalon.Harbour"), TEXT("FestivalDemo"), Festival, GEngineIni);
	}
	if (!RestoreProgress())
	{
		return;
	}
	Ready = true;

	TraceFrameTimes = CommandSwitch(TEXT("HarbourFrameTimes"));
	FestivalSave = Festival;
	FindLevelLights();
	TArray<AActor*> Passengers;
	UGameplayStatics::GetAllActorsWithTag(this, FName(TEXT("HarbourPassenger")), Passengers);
	for (AActor* Passenger : Passengers)
	{
		PassengerActors.Add(Passenger);
	}
	ShowRescueActors();
	ReadRelief();
	// Needs both the restored route and the relief profile. Entry 3 is preselected for a route at
	// stage 0 or an active relief; check runs and the festival preset keep the index they had.
	if (CheckPath.IsEmpty() && !Festival && (RouteFlight.Stage == 0 || CurrentRelief.Active))
	{
		MenuIndex = 3;
	}
	ApplyPreferences(false);
	WriteConsoleVariables();
	// Written last, after the console variables, so a reader of the log who sees it knows that
	// start-up ran to its end.
	WriteCheck(TEXT("ready"));
}

// Loads the helicopter, cockpit and sound assets; false when one the scene cannot do without
// is missing at the point where start-up tests it. The airframe, pod, title, ambience and save
// sound are tested later, after the check log and the stops are known.
bool AHarbourPawn::LoadHelicopterAssets()
{
	Airframe->SetStaticMesh(LoadAsset<UStaticMesh>(TEXT("/Game/Harbour/SM_HarbourUtility.SM_HarbourUtility")));
	MainRotor->SetStaticMesh(LoadAsset<UStaticMesh>(TEXT("/Game/Harbour/SM_HarbourMainRotor.SM_HarbourMainRotor")));
	WindshieldFrame->SetStaticMesh(
		LoadAsset<UStaticMesh>(TEXT("/Game/Harbour/SM_HarbourWindshieldFrame.SM_HarbourWindshieldFrame")));
	if (!HasMesh(MainRotor) || !HasMesh(WindshieldFrame))
	{
		return false;
	}

	Cargo->SetStaticMesh(
		LoadAsset<UStaticMesh>(TEXT("/Game/Harbour/SM_Tervalon_SlingCargoPod.SM_Tervalon_SlingCargoPod")));
	TitleArt = LoadAsset<UTexture2D>(TEXT("/Game/Harbour/HarbourTitle.HarbourTitle"));
	Breeze = LoadAsset<USoundBase>(TEXT("/Game/Harbour/AMB_HarbourWindSea.AMB_HarbourWindSea"));
	USoundBase* RotorLoop = LoadAsset<USoundBase>(TEXT("/Game/Harbour/SFX_HarbourUtilityRotor.SFX_HarbourUtilityRotor"));
	if (!RotorLoop)
	{
		return false;
	}
	RotorAudio->SetSound(RotorLoop);
	SaveSound = LoadAsset<USoundBase>(TEXT("/Game/Harbour/SFX_CheckpointSaved.SFX_CheckpointSaved"));

	UStaticMesh* CabinMesh = LoadAsset<UStaticMesh>(TEXT("/Game/Harbour/SM_HarbourCabin.SM_HarbourCabin"));
	UStaticMesh* Cube = LoadAsset<UStaticMesh>(TEXT("/Engine/BasicShapes/Cube.Cube"));
	UMaterialInterface* DialInk = LoadAsset<UMaterialInterface>(TEXT("/Game/Harbour/M_HarbourDialInk.M_HarbourDialInk"));
	UMaterialInterface* Console = LoadAsset<UMaterialInterface>(TEXT("/Game/HarbourPreview/M_Console.M_Console"));
	UMaterialInterface* Display =
		LoadAsset<UMaterialInterface>(TEXT("/Game/HarbourPreview/M_CabinDisplay.M_CabinDisplay"));
	UStaticMesh* DialMesh = LoadAsset<UStaticMesh>(TEXT("/Game/Harbour/SM_HarbourDialFaces.SM_HarbourDialFaces"));
	if (!CabinMesh || !Cube || !DialInk || !Console || !Display || !DialMesh)
	{
		return false;
	}
	// Nothing is assigned to the dials, panel, needles or screen until all six assets are present,
	// so a failure above leaves these components untouched.
	DialFaces->SetStaticMesh(DialMesh);
	CabinPanel->SetStaticMesh(CabinMesh);
	// Replaces just the named material slot; the other slots keep the materials stored in the
	// mesh.
	CabinPanel->SetMaterialByName(FName(TEXT("InstrumentCase")), Console);
	for (UStaticMeshComponent* Needle : {SpeedNeedle.Get(), HeightNeedle.Get()})
	{
		Needle->SetStaticMesh(Cube);
		Needle->SetMaterial(0, DialInk);
	}
	CabinScreen->SetStaticMesh(Cube);
	CabinScreen->SetMaterial(0, Display);
	return true;
}

// Picks the check log from the command line (and, in a verification run, the environment);
// false when a verification run has no usable absolute path.
bool AHarbourPawn::ChooseCheckLog()
{
	FParse::Value(FCommandLine::Get(), TEXT("HarbourCheck="), CheckPath);
	// The environment is consulted only in a verification run whose command line gave no path, so
	// an explicit HarbourCheck value wins.
	if (CommandSwitch(TEXT("HarbourVerify")) && CheckPath.IsEmpty())
	{
		CheckPath = FPlatformMisc::GetEnvironmentVariable(TEXT("TERVALON_HARBOUR_CHECK_PATH"));
		if (CheckPath.IsEmpty())
		{
			return false;
		}
	}
	if (!CheckPath.IsEmpty() && FPaths::IsRelative(CheckPath))
	{
		// A relative log would land wherever the game happened to be started from.
		CheckPath.Empty();
		return false;
	}
	return true;
}

// A run with a check log keeps its checkpoint beside that log, away from the player's own saves: a
// log at /tmp/run/check.log gives /tmp/run/HarbourCircuit.sav. HarbourPlayerSave selects the
// player's folder despite the log.
void AHarbourPawn::ChooseSaveFolder()
{
	const bool bPlayerSave = !CheckPath.IsEmpty() && CommandSwitch(TEXT("HarbourPlayerSave"));
	const FString SaveFolder = CheckPath.IsEmpty() || bPlayerSave
		? FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("SaveGames"))
		: FPaths::GetPath(CheckPath);
	CheckpointPath = FPaths::ConvertRelativePathToFull(FPaths::Combine(SaveFolder, TEXT("HarbourCircuit.sav")));
	if (bPlayerSave)
	{
		// Records the path in use, so the log shows that this run works on the player's save.
		WriteCheck(*(FString(TEXT("player_save=")) + CheckpointPath));
	}
}

// Each tag must be on exactly one actor; none or two fail the start. Positions are stored relative
// to Origin, in tag order, so Origin must be set first.
bool AHarbourPawn::FindRouteStops()
{
	for (int Stop = 0; Stop < 3; ++Stop)
	{
		TArray<AActor*> Tagged;
		UGameplayStatics::GetAllActorsWithTag(this, FName(*FString::Printf(TEXT("HarbourStop%d"), Stop)), Tagged);
		if (Tagged.Num() != 1)
		{
			return false;
		}
		StopPositions.Add(Tagged[0]->GetActorLocation() - Origin);
	}
	return true;
}

// Adds the voices in the order of RadioCues and stops at the first one that cannot be loaded.
bool AHarbourPawn::LoadCrewVoices()
{
	for (const Tervalon::Harbour::RadioCue& Cue : Tervalon::Harbour::RadioCues)
	{
		const FString Key = UTF8_TO_TCHAR(Cue.Line);
		// The key serves as both package and object name, so a line called X is loaded from
		// /Game/Harbour/X.X.
		USoundBase* Voice = LoadAsset<USoundBase>(*FString::Printf(TEXT("/Game/Harbour/%s.%s"), *Key, *Key));
		if (!Voice)
		{
			return false;
		}
		Voices.Add(Voice);
	}
	return true;
}

// Outside the festival preset finds the postcards and restores the route from its checkpoint;
// false only when the checkpoint names a stop the flight model rejects. A damaged file is not
// fatal: the route starts fresh and the notice tells the player how to replace it.
bool AHarbourPawn::RestoreProgress()
{
	// The preset returns before the checkpoint is read, so saved progress has no influence on it.
	if (Festival)
	{
		WriteCheck(TEXT("fresh"));
		return true;
	}
	PostcardFolder = FPaths::ConvertRelativePathToFull(
		FPaths::Combine(FPaths::GetPath(CheckpointPath), TEXT("CityPostcards")));
	FindPostcards();
	int Stop = 0;
	// Three outcomes are told apart: 0 starts fresh, 1 delivers a stop, and any other value is
	// treated as an unreadable save.
	const int Loaded = Tervalon::Harbour::LoadCheckpoint(DiskPath(CheckpointPath), Stop);
	if (Loaded == 0)
	{
		WriteCheck(TEXT("fresh"));
		return true;
	}
	if (Loaded != 1)
	{
		NoticeText = TEXT("Could not read the harbour save. Press R to restart.");
		NoticeTimer = 8.0f;
		return true;
	}
	// Stop is one-based with 0 for the start, so the upper bound is inclusive: with three stops, 3
	// is valid and reads StopPositions[2]. This test keeps the index below within the array.
	if (Stop < 0 || Stop > StopPositions.Num())
	{
		return false;
	}
	const double StopX = Stop == 0 ? 0.0 : StopPositions[Stop - 1].X;
	const double StopY = Stop == 0 ? 0.0 : StopPositions[Stop - 1].Y;
	if (!RouteFlight.Restore(Stop, StopX, StopY))
	{
		return false;
	}
	Cargo->SetVisibility(RouteFlight.Stop == 1);
	// The flight's X and Y are offsets from Origin, like the stop positions; the height goes back
	// to that of Origin.
	const FVector Restored = Origin + FVector(RouteFlight.X, RouteFlight.Y, 0.0);
	SetActorLocation(Restored);
	if (Stop >= 1)
	{
		NoticeText = HarbourUI::Label(HarbourUI::Landmarks[Stop - 1]) + TEXT("   ") + HarbourUI::Label("CREW_WAYPOINT");
		NoticeTimer = 3.5f;
		// The actor's position is read back and must lie within one unit of the target, so the
		// line is not logged if the move did not take effect.
		if (Stop == 1 && RouteFlight.Stage == 2 && GetActorLocation().Equals(Restored, 1.0))
		{
			WriteCheck(TEXT("restored_waterfront"));
		}
	}
	return true;
}

void AHarbourPawn::FindLevelLights()
{
	if (AActor* Sun = UGameplayStatics::GetActorOfClass(this, ADirectionalLight::StaticClass()))
	{
		HarbourSun = Sun->FindComponentByClass<UDirectionalLightComponent>();
		if (HarbourSun)
		{
			// Taken before BeginPlay calls ApplyPreferences.
			SunIntensity = HarbourSun->Intensity;
		}
	}
	// The festival preset uses only the sun; the sky light and the ferry are not looked up for it.
	if (Festival)
	{
		return;
	}
	if (AActor* Sky = UGameplayStatics::GetActorOfClass(this, ASkyLight::StaticClass()))
	{
		HarbourSky = Sky->FindComponentByClass<USkyLightComponent>();
	}
	TArray<AActor*> Ferries;
	UGameplayStatics::GetAllActorsWithTag(this, FName(TEXT("ManhattanPassengerFerry")), Ferries);
	// With no ferry or several, none is chosen and both ferry members keep their earlier values.
	if (Ferries.Num() == 1)
	{
		ManhattanFerry = Ferries[0];
		FerryStart = Ferries[0]->GetActorLocation();
	}
}

void AHarbourPawn::WriteConsoleVariables() const
{
	if (CheckPath.IsEmpty())
	{
		return;
	}
	for (const TCHAR* Name : CheckedConsoleVariables)
	{
		if (IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(Name))
		{
			WriteCheck(*FString::Printf(TEXT("%s=%d"), Name, Variable->GetInt()));
		}
	}
}

// The profile is stored before ProfileLock is released, and the exit snapshot is taken only if
// that store succeeded. The base class comes last, after the sounds are stopped and the preset is
// restored.
void AHarbourPawn::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (ReliefMode && ReliefSaveUsable && StoreRelief(CurrentRelief))
	{
		ObserveRescue(TEXT("exit"));
	}
	CloseFrameTrace(false);
	ProfileLock.Release();
	EndClip(true);
	RestorePortablePreset();
	RotorAudio->Stop();
	// The radio component may not exist at this point, unlike RotorAudio, which is used without a
	// test.
	if (IsValid(CrewRadio))
	{
		CrewRadio->Stop();
	}
	APawn::EndPlay(EndPlayReason);
}
