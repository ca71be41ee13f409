// The player's ten settings on the engine: read from and written to the user settings file,
// and applied to the culture, the camera, the cockpit, the ambience and the portable preset.
#include "HarbourGame.h"
#include "HarbourUI.h"

#include "Camera/CameraComponent.h"
#include "Components/AudioComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/Engine.h"
#include "Internationalization/Internationalization.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/ConfigCacheIni.h"
#include "Scalability.h"

namespace
{
const TCHAR* const SettingsSection = TEXT("Tervalon.Harbour");

// Both values are relative to the component the camera is attached to, which differs for the
// cockpit.
struct FCameraView
{
	FVector Location;
	FRotator Rotation;
};

// Ordered by the Camera setting, 0 to 2. The rotations are pitch, yaw and roll in degrees, so the
// second view looks steeply down by 61.
const FCameraView CameraViews[3] = {
	{FVector(-1450.0, -550.0, 480.0), FRotator(-14.0, 21.0, 0.0)},
	{FVector(-700.0, 0.0, 2000.0), FRotator(-61.0, 0.0, 0.0)},
	{FVector(155.0, 0.0, 68.0), FRotator(-3.0, 0.0, 0.0)},
};
// Replaces view 0 in city mode; its pitch comes from CityCameraPitch.
const FVector CityChaseLocation(-1450.0, 0.0, 380.0);
constexpr int CockpitView = 2;

// A missing key leaves Value at its default. A stored number is pulled into the range: for
// HudPercent, 50 becomes 80 and 200 becomes 135.
void ReadInt(const TCHAR* Key, int& Value, int Low, int High)
{
	int32 Stored = 0;
	if (GConfig->GetInt(SettingsSection, Key, Stored, GGameUserSettingsIni))
	{
		Value = Stored < Low ? Low : (Stored > High ? High : Stored);
	}
}

void ReadBool(const TCHAR* Key, bool& Value)
{
	// Leaves Value as it was when the key is missing, so the default survives.
	GConfig->GetBool(SettingsSection, Key, Value, GGameUserSettingsIni);
}
}

// Only fills PlayerPreferences; ApplyPreferences makes the values take effect. The upper limits
// for Camera and Language match the three views and twelve languages, so widen them together.
void AHarbourPawn::ReadPreferences()
{
	Tervalon::Harbour::Preferences& Prefs = PlayerPreferences;
	// The engine's current culture is the default, which a stored language then overrides.
	Prefs.Language = HarbourUI::CultureColumn();
	if (!GConfig)
	{
		return;
	}
	ReadInt(TEXT("HudPercent"), Prefs.HudPercent, 80, 135);
	ReadBool(TEXT("Subtitles"), Prefs.Subtitles);
	ReadBool(TEXT("MinimalHud"), Prefs.MinimalHud);
	ReadBool(TEXT("Sound"), Prefs.Sound);
	ReadInt(TEXT("Camera"), Prefs.Camera, 0, 2);
	ReadInt(TEXT("Language"), Prefs.Language, 0, 11);
	ReadInt(TEXT("ColourVision"), Prefs.ColourVision, 0, 3);
	ReadInt(TEXT("SafeMargin"), Prefs.SafeMargin, 0, 10);
	ReadBool(TEXT("AutoHover"), Prefs.AutoHover);
	ReadBool(TEXT("Portable40"), Prefs.Portable40);
}

// Can be called repeatedly: the culture, ambience and preset steps each test the current state
// before acting. Pass false to apply settings without writing them to disk.
void AHarbourPawn::ApplyPreferences(bool bWrite)
{
	const int Language = PlayerPreferences.Language;
	// The range test guards the table index, and an unchanged language skips the culture switch.
	if (HarbourUI::CultureColumn() != Language && Language >= 0 && Language < 12)
	{
		FInternationalization::Get().SetCurrentCulture(HarbourUI::Languages[Language]);
	}
	PlaceCamera();
	ShowViewMeshes();
	ApplyAmbience();
	ApplyPortablePreset();
	if (bWrite)
	{
		WritePreferences();
	}
}

void AHarbourPawn::PlaceCamera()
{
	const int View = PlayerPreferences.Camera;
	// The cockpit camera hangs on the airframe and turns with it; the other views follow the root
	// and stay level when the airframe tilts.
	USceneComponent* Parent = View == CockpitView ? static_cast<USceneComponent*>(Airframe.Get()) : GetRootComponent();
	Camera->AttachToComponent(Parent, FAttachmentTransformRules::KeepRelativeTransform);
	if (CityMode && View == 0)
	{
		Camera->SetRelativeLocationAndRotation(CityChaseLocation, FRotator(CityCameraPitch, 0.0, 0.0));
		return;
	}
	// A view outside 0 to 2 falls back to the first.
	const FCameraView& Placement = CameraViews[View >= 0 && View < 3 ? View : 0];
	Camera->SetRelativeLocationAndRotation(Placement.Location, Placement.Rotation);
}

// Exterior and cabin meshes are shown in turn, since the cockpit camera sits within the airframe.
void AHarbourPawn::ShowViewMeshes()
{
	const bool bCockpit = PlayerPreferences.Camera == CockpitView;
	for (UStaticMeshComponent* Exterior : {Airframe.Get(), MainRotor.Get(), WindshieldFrame.Get()})
	{
		Exterior->SetVisibility(!bCockpit);
	}
	for (UStaticMeshComponent* Part : {CabinPanel.Get(), CabinScreen.Get(), DialFaces.Get(), SpeedNeedle.Get(), HeightNeedle.Get()})
	{
		Part->SetVisibility(bCockpit);
	}
	if (bCockpit)
	{
		// Sets the needles at once, so the cabin does not appear with old readings.
		UpdateCabinInstruments();
	}
}

void AHarbourPawn::ApplyAmbience()
{
	if (PlayerPreferences.Sound)
	{
		// The validity test keeps a second breeze from starting on top of one that is still alive.
		if (Breeze && !IsValid(Ambience))
		{
			Ambience = UGameplayStatics::SpawnSound2D(this, Breeze, 0.35f, 1.0f, 0.0f, nullptr, false, true);
		}
		return;
	}
	if (IsValid(CrewRadio))
	{
		// Switching sound off also cuts a crew line that is being spoken.
		CrewRadio->Stop();
	}
	if (IsValid(Ambience))
	{
		Ambience->Stop();
		// Cleared so that switching sound on again spawns a new component.
		Ambience = nullptr;
	}
}

// The levels and the frame-rate cap are saved once, when the preset first takes effect, so
// switching it off (or leaving the game) gives back exactly what the engine had before.
void AHarbourPawn::ApplyPortablePreset()
{
	if (!GEngine)
	{
		return;
	}
	// SavedQuality doubles as the mark that the preset is active. Without this test a second call
	// would save the reduced levels as the ones to restore.
	if (PlayerPreferences.Portable40 && !SavedQuality.IsSet())
	{
		SavedQuality = Scalability::GetQualityLevels();
		SavedMaxFps = GEngine->GetMaxFPS();
		// Works on a copy, so the saved levels stay as they were.
		Scalability::FQualityLevels Portable = SavedQuality.GetValue();
		Portable.SetFromSingleQualityLevel(1);
		Scalability::SetQualityLevels(Portable, false);
		GEngine->SetMaxFPS(40.0f);
	}
	else if (!PlayerPreferences.Portable40 && SavedQuality.IsSet())
	{
		RestorePortablePreset();
	}
}

// Does nothing when the preset is not active, so it may be called more than once.
void AHarbourPawn::RestorePortablePreset()
{
	if (!SavedQuality.IsSet() || !GEngine)
	{
		return;
	}
	Scalability::SetQualityLevels(SavedQuality.GetValue(), false);
	GEngine->SetMaxFPS(SavedMaxFps);
	// Marks the preset as off, so the next switch-on saves the levels in force at that time.
	SavedQuality.Reset();
}

// The section, key names and file must match those in ReadPreferences, or a setting would return
// to its default at the next read.
void AHarbourPawn::WritePreferences()
{
	if (!GConfig)
	{
		return;
	}
	const Tervalon::Harbour::Preferences& Prefs = PlayerPreferences;
	GConfig->SetInt(SettingsSection, TEXT("HudPercent"), Prefs.HudPercent, GGameUserSettingsIni);
	GConfig->SetBool(SettingsSection, TEXT("Subtitles"), Prefs.Subtitles, GGameUserSettingsIni);
	GConfig->SetBool(SettingsSection, TEXT("MinimalHud"), Prefs.MinimalHud, GGameUserSettingsIni);
	GConfig->SetBool(SettingsSection, TEXT("Sound"), Prefs.Sound, GGameUserSettingsIni);
	GConfig->SetInt(SettingsSection, TEXT("Camera"), Prefs.Camera, GGameUserSettingsIni);
	GConfig->SetInt(SettingsSection, TEXT("Language"), Prefs.Language, GGameUserSettingsIni);
	GConfig->SetInt(SettingsSection, TEXT("ColourVision"), Prefs.ColourVision, GGameUserSettingsIni);
	GConfig->SetInt(SettingsSection, TEXT("SafeMargin"), Prefs.SafeMargin, GGameUserSettingsIni);
	GConfig->SetBool(SettingsSection, TEXT("AutoHover"), Prefs.AutoHover, GGameUserSettingsIni);
	GConfig->SetBool(SettingsSection, TEXT("Portable40"), Prefs.Portable40, GGameUserSettingsIni);
	// The calls above change only the configuration in memory; this writes it to the file.
	GConfig->Flush(false, GGameUserSettingsIni);
}
