// The game's three engine classes: the pawn that holds the whole game, the HUD that draws it,
// and the game mode that names them both.
#pragma once

#include "CoreMinimal.h"
#include "Camera/CameraComponent.h"
#include "Components/AudioComponent.h"
#include "Components/DirectionalLightComponent.h"
#include "Components/ExponentialHeightFogComponent.h"
#include "Components/SkyLightComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/Texture2D.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/HUD.h"
#include "GameFramework/Pawn.h"
#include "Materials/MaterialInterface.h"
#include "Scalability.h"
#include "Serialization/Archive.h"
#include "Sound/SoundBase.h"

#include "HarbourFlight.h"
#include "HarbourPreferences.h"
#include "HarbourRelief.h"
#include "HarbourReliefLock.h"

#include <filesystem>
#include <memory>
#include <vector>

class APlayerController;
struct HarbourMovie;

// All modes live side by side in this one object. Flags such as CityMode and ReliefMode say which
// is on, and Tick gives the frame to the first that applies, so entering or leaving a mode means
// keeping these flags in step.
UCLASS()
class AHarbourPawn : public APawn
{
	GENERATED_BODY()

public:
	AHarbourPawn();
	virtual ~AHarbourPawn() override;

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void Tick(float DeltaSeconds) override;

	static std::filesystem::path DiskPath(const FString& Path);
	void WriteCheck(const TCHAR* Text) const;

	void ReadPreferences();
	void ApplyPreferences(bool bWrite);

	// Row indexes both RadioCues and Voices; a row outside RadioCues is ignored.
	void PlayLine(int Row);
	void UpdateCabinInstruments();
	void SetPilotTilt(const FVector& Axes);
	void UpdateRotor(float DeltaSeconds);

	bool SaveVisited(int Stop);
	void RestartRoute();
	void StartRoute();
	void ResumeRoute();
	void ToggleFreeFlight();
	void TickRoute(APlayerController* Controller, float DeltaSeconds);

	void StartPractice();
	void TickPractice(APlayerController* Controller, float DeltaSeconds, bool bHoverPressed);

	TArray<FString> MenuItems() const;
	void HandleMenu(APlayerController* Controller);

	FVector FlightAxes(APlayerController* Controller);

	void EnterCity();
	void SetCityScenery(bool bOn);
	void TickCity(APlayerController* Controller, float DeltaSeconds);

	void FindPostcards();
	void TakeCityPhoto();
	void FinishPostcard();

	FString StatusText() const;
	FString DestinationText() const;

	TArray<FString> ReliefMenu() const;

	void Notice(const FString& Text);
	void ReadRelief();
	bool ClaimRelief();
	bool StoreRelief(const Tervalon::Harbour::Relief& Next);
	void ShowRescueActors();
	void EnterRelief(bool bFestivalRelief);
	void LeaveRelief();
	void TickRelief(APlayerController* Controller, float DeltaSeconds);

	void RefreshCrew(bool bShare);
	void EditReliefRoute(APlayerController* Controller);
	void ObserveRescue(const TCHAR* Phase) const;

	void EndClip(bool bKeep);
	void CaptureClip(APlayerController* Controller, float DeltaSeconds);

	void RecordFrame();
	void CloseFrameTrace(bool bComplete);

private:
	friend class AHarbourHud;
	// The drawing helper reads the private state through a const reference, so it needs friendship
	// but does not change the pawn.
	friend class FHarbourHudFrame;
	friend struct FHarbourPawnInspector;

	void EaseChaseCameraPitch(float DeltaSeconds);
	float ChaseCameraTargetPitch() const;
	void PlaceCamera();
	void ShowViewMeshes();
	void ApplyAmbience();
	void ApplyPortablePreset();
	void WritePreferences();
	void RestorePortablePreset();
	bool LoadHelicopterAssets();
	bool FindRouteStops();
	bool LoadCrewVoices();
	bool ChooseCheckLog();
	void ChooseSaveFolder();
	bool RestoreProgress();
	void FindLevelLights();
	void WriteConsoleVariables() const;

	FString NoticeText;
	// The UPROPERTY marks let the garbage collector see these references; an unmarked pointer
	// would not keep its object alive.
	UPROPERTY()
	TObjectPtr<UStaticMeshComponent> Airframe;
	UPROPERTY()
	TObjectPtr<UStaticMeshComponent> MainRotor;
	UPROPERTY()
	TObjectPtr<UStaticMeshComponent> WindshieldFrame;
	// In degrees, wrapped at 360. It is kept after landing, so the rotor starts again from where
	// it stopped.
	double RotorAngle = 0.0;
	UPROPERTY()
	TObjectPtr<UStaticMeshComponent> Cargo;
	UPROPERTY()
	TObjectPtr<UCameraComponent> Camera;
	UPROPERTY()
	TObjectPtr<UStaticMeshComponent> CabinPanel;
	UPROPERTY()
	TObjectPtr<UStaticMeshComponent> CabinScreen;
	UPROPERTY()
	TObjectPtr<UStaticMeshComponent> DialFaces;
	UPROPERTY()
	TObjectPtr<UStaticMeshComponent> SpeedNeedle;
	UPROPERTY()
	TObjectPtr<UStaticMeshComponent> HeightNeedle;
	UPROPERTY()
	TObjectPtr<UExponentialHeightFogComponent> SeaFog;
	UPROPERTY()
	TObjectPtr<UDirectionalLightComponent> HarbourSun;
	UPROPERTY()
	TObjectPtr<USkyLightComponent> HarbourSky;
	float SunIntensity = 0.0f;
	// Indexed by the same row as RadioCues; PlayLine copes with a row that has no entry.
	UPROPERTY()
	TArray<TObjectPtr<USoundBase>> Voices;
	UPROPERTY()
	TObjectPtr<USoundBase> Breeze;
	UPROPERTY()
	TObjectPtr<USoundBase> SaveSound;
	UPROPERTY()
	TObjectPtr<UAudioComponent> Ambience;
	UPROPERTY()
	TObjectPtr<UAudioComponent> RotorAudio;
	// Replaced for each spoken line, and it may already have been destroyed when the previous line
	// ended.
	UPROPERTY()
	TObjectPtr<UAudioComponent> CrewRadio;
	// The level last asked of RotorAudio, not a measured one; 0 means that the next start goes
	// through FadeIn.
	float RotorVolume = 0.0f;
	UPROPERTY()
	TObjectPtr<UTexture2D> TitleArt;
	FString ProjectVersion;
	// Offsets from Origin for the chase camera and the landmark tag, which add the two. In a
	// rescue, index 2 is the target until the passenger is aboard and index 0 after that.
	TArray<FVector> StopPositions;
	FVector Origin = FVector::ZeroVector;
	// The flight in use when no other mode is on. Stage 1 means flying; any other stage brings up
	// the menu.
	Tervalon::Harbour::Flight RouteFlight;
	Tervalon::Harbour::Flight SavedRouteFlight;
	bool FreeFlight = false;
	// Stage 1 means the tour is running; the city panel offers to resume at any other stage.
	Tervalon::Harbour::Flight TourFlight;
	int SelectedCity = 0;
	int PhotoCity = 0;
	FString PostcardFolder;
	// Not empty while a postcard waits for its screenshot; Tick then calls FinishPostcard.
	FString PendingPhoto;
	// One entry for each city, in the order of SelectedCity; an empty entry means there is no
	// postcard yet.
	FString Postcards[3];
	bool PostcardPaused = false;
	bool PhotoError = false;
	UPROPERTY()
	TObjectPtr<UTexture2D> OpenPostcard;
	FTransform SavedTransform = FTransform::Identity;
	FRotator SavedAirframeRotation = FRotator::ZeroRotator;
	FRotator SavedSunRotation = FRotator::ZeroRotator;
	float SavedSunIntensity = 0.0f;
	float SavedSkyIntensity = 0.0f;
	UPROPERTY()
	TObjectPtr<AActor> ManhattanFerry;
	FVector FerryStart = FVector::ZeroVector;
	double FerryClock = 0.0;
	FVector CityOrigin = FVector::ZeroVector;
	FRotator CityYaw = FRotator::ZeroRotator;
	float CityCameraPitch = 0.0f;
	int SavedCameraView = 0;
	bool CityMode = false;
	Tervalon::Harbour::Flight PracticeFlight;
	// Runs from 0 to 3: lift, hold, land and complete. At 3 the rotor comes to rest.
	int PracticeStep = 0;
	int HoverSteps = 0;
	Tervalon::Harbour::Preferences PlayerPreferences;
	Tervalon::Harbour::Relief CurrentRelief;
	Tervalon::Harbour::ReliefWriter ProfileLock;
	std::vector<int> EditedRoute;
	FString ReliefSavePath;
	FString RouteFilePath;
	FString ClipPath;
	FString StoreAddress;
	TOptional<Scalability::FQualityLevels> SavedQuality;
	float SavedMaxFps = 0.0f;
	bool ReliefMode = false;
	// Tick tests this before ReliefMode, so neither relief nor the route advances while the editor
	// is open.
	bool RouteEditorOpen = false;
	// While set, it hides the landmark tag and ends a running frame trace.
	bool TowConfirmationOpen = false;
	bool ReliefSaveUsable = true;
	bool ApproachAnnounced = false;
	bool Festival = false;
	bool FestivalSave = false;
	bool PracticeMode = false;
	bool PracticeHover = false;
	UPROPERTY()
	TArray<TObjectPtr<AActor>> PassengerActors;
	float AutosaveTimer = 0.0f;
	// Null means that no trace is running; RecordFrame opens it and CloseFrameTrace resets it.
	std::unique_ptr<FArchive> FrameTraceWriter;
	// A path without extension, shared by the .hardware, .csv and .complete files of one trace.
	FString FrameTraceBase;
	// Taken from the platform clock in seconds, so the intervals do not depend on DeltaSeconds.
	double LastFrameTime = 0.0;
	int FrameCount = 0;
	bool TraceFrameTimes = false;
	int64 PeerOrders = 0;
	int64 PeerOrderPeriod = -1;
	// A plain pointer to a type that is only declared here, so nothing frees it automatically with
	// the pawn.
	HarbourMovie* Movie = nullptr;
	bool ClipIsCapture = false;
	bool ClipDelivered = false;
	double ClipStart = 0.0;
	// During the first second of a capture the HUD leaves out its panels.
	float ClipElapsed = 0.0f;
	int ClipLastFrameMs = -1000;
	int MenuIndex = 0;
	bool SettingsOpen = false;
	FString CheckPath;
	FString CheckpointPath;
	// Until this is set, Tick stops after the subtitle countdown and the HUD shows just the status
	// text.
	bool Ready = false;
	int CrewLine = 0;
	float SubtitleTimer = 0.0f;
	bool MovedLogged = false;
	bool InRangeLogged = false;
	// The HUD looks at NoticeText and not at this timer, so a notice vanishes only when Tick
	// empties the text.
	float NoticeTimer = 0.0f;
};

UCLASS()
class AHarbourHud : public AHUD
{
	GENERATED_BODY()

public:
	virtual ~AHarbourHud() override;
	virtual void DrawHUD() override;
};

UCLASS()
class AHarbourGameMode : public AGameModeBase
{
	GENERATED_BODY()

public:
	AHarbourGameMode();
	virtual ~AHarbourGameMode() override;
};
