// City sightseeing: a visit to one of the three city scenes beside the harbour, and the way
// back with the harbour exactly as it was left.
#include "HarbourGame.h"

#include "HarbourCities.h"
#include "HarbourKeys.h"

#include "GameFramework/PlayerController.h"
#include "ImageUtils.h"
#include "InputCoreTypes.h"
#include "Kismet/GameplayStatics.h"

#include <cmath>
#include <numbers>

namespace
{
// Where the chase camera sits behind the pawn in a city; the view actor marks that camera spot.
const FVector CityChaseOffset(-1450.0, 0.0, 380.0);

constexpr int London = 0;
constexpr int NewYork = 1;
constexpr int Tallinn = 2;

// The ferry sails an ellipse about its place in the level, one lap every three minutes.
constexpr double FerryLapSeconds = 180.0;
constexpr double FerryHalfX = 3400.0;
constexpr double FerryHalfY = 7500.0;

// The low city sun; the values are single-precision, as the lighting was tuned with them.
const FRotator CitySunRotation(static_cast<double>(-47.9883f), static_cast<double>(124.1016f), 0.0);
constexpr float CitySunFactor = 0.7f;
constexpr float TallinnSunFactor = 0.28f;
constexpr float TallinnSkyFactor = 0.5f;

const TCHAR* const EnteredWords[3] = {TEXT("london_thames"), TEXT("lower_manhattan"), TEXT("tallinn_old_town")};

void ShowTagged(const UObject* Context, const char* Tag, bool bOn)
{
	TArray<AActor*> Actors;
	UGameplayStatics::GetAllActorsWithTag(Context, FName(UTF8_TO_TCHAR(Tag)), Actors);
	for (AActor* Actor : Actors)
	{
		Actor->SetActorHiddenInGame(!bOn);
	}
}

// Enter and Start pause a flying visit and resume a paused one; the pause keeps no stored time.
void TogglePause(Tervalon::Harbour::Flight& Flight)
{
	if (Flight.Stage == 3)
	{
		return;
	}
	Flight.Stage = Flight.Stage == 1 ? 2 : 1;
	Flight.Accumulator = 0.0;
	Flight.Alpha = 0.0;
}

void PlaceFerry(AActor* Ferry, const FVector& Centre, double Clock)
{
	const double Angle = std::fmod(Clock, FerryLapSeconds) * 2.0 * std::numbers::pi / FerryLapSeconds;
	const FVector Place = Centre + FVector(FerryHalfX * std::cos(Angle), FerryHalfY * std::sin(Angle), 0.0);
	// The bow points along the direction of travel.
	const double Yaw = std::atan2(FerryHalfY * std::cos(Angle), -FerryHalfX * std::sin(Angle)) * 180.0 / std::numbers::pi;
	Ferry->SetActorLocationAndRotation(Place, FRotator(0.0, Yaw, 0.0));
}
}

void AHarbourPawn::EnterCity()
{
	if (SelectedCity < 0 || SelectedCity > 2)
	{
		return;
	}
	const Tervalon::Harbour::CityFlight& City = Tervalon::Harbour::CityFlights[SelectedCity];
	TArray<AActor*> Views;
	UGameplayStatics::GetAllActorsWithTag(this, FName(UTF8_TO_TCHAR(City.ViewTag)), Views);
	if (Views.Num() != 1)
	{
		return;
	}
	SavedTransform = GetActorTransform();
	SavedAirframeRotation = Airframe->GetRelativeRotation();
	SavedCameraView = PlayerPreferences.Camera;

	const USceneComponent* View = Views[0]->GetRootComponent();
	const FVector ViewLocation = View ? View->GetComponentLocation() : FVector::ZeroVector;
	const FRotator ViewRotation = View ? View->GetComponentRotation() : FRotator::ZeroRotator;
	CityYaw = FRotator(0.0, ViewRotation.Yaw, 0.0);
	CityCameraPitch = static_cast<float>(ViewRotation.Pitch);
	CityOrigin = ViewLocation - CityYaw.RotateVector(CityChaseOffset);

	TourFlight = Tervalon::Harbour::Flight();
	TourFlight.Stage = 1;
	CityMode = true;
	FerryClock = 0.0;
	if (SelectedCity == NewYork && ManhattanFerry)
	{
		PlaceFerry(ManhattanFerry, FerryStart, 0.0);
	}
	SetCityScenery(true);
	SetActorLocationAndRotation(CityOrigin, CityYaw);
	Airframe->SetRelativeRotation(FRotator::ZeroRotator);
	Cargo->SetVisibility(false);
	// The visit's chase view is not the player's choice, so the settings file keeps theirs.
	PlayerPreferences.Camera = 0;
	ApplyPreferences(false);
	PhotoError = false;
	WriteCheck(EnteredWords[SelectedCity]);
}

void AHarbourPawn::SetCityScenery(bool bOn)
{
	const int City = SelectedCity;
	ShowTagged(this, Tervalon::Harbour::CityFlights[City].SceneryTag, bOn);
	ShowTagged(this, "SightseeingSky", bOn);
	if (HarbourSky && City == Tallinn)
	{
		if (bOn)
		{
			SavedSkyIntensity = HarbourSky->Intensity;
		}
		HarbourSky->SetIntensity(bOn ? SavedSkyIntensity * TallinnSkyFactor : SavedSkyIntensity);
	}
	if (!HarbourSun)
	{
		return;
	}
	if (bOn)
	{
		SavedSunRotation = HarbourSun->GetComponentRotation();
		SavedSunIntensity = HarbourSun->Intensity;
		HarbourSun->SetWorldRotation(CitySunRotation);
		HarbourSun->SetIntensity(SavedSunIntensity * (City == Tallinn ? TallinnSunFactor : CitySunFactor));
		return;
	}
	HarbourSun->SetWorldRotation(SavedSunRotation);
	HarbourSun->SetIntensity(SavedSunIntensity);
}

void AHarbourPawn::TickCity(APlayerController* Controller, float DeltaSeconds)
{
	const bool bOpenKey = JustPressed(Controller, EKeys::O, EKeys::Gamepad_FaceButton_Top);
	const bool bBackKey = JustPressed(Controller, EKeys::Escape, EKeys::Gamepad_FaceButton_Right);
	FString& Postcard = Postcards[SelectedCity];

	// While the viewer is open it owns the keys, and the city stands still behind it.
	if (OpenPostcard)
	{
		if (bOpenKey || bBackKey)
		{
			OpenPostcard = nullptr;
			if (PostcardPaused)
			{
				TogglePause(TourFlight);
				Airframe->SetRelativeRotation(FRotator::ZeroRotator);
			}
		}
		return;
	}
	if (bOpenKey && !Postcard.IsEmpty())
	{
		OpenPostcard = FImageUtils::ImportFileAsTexture2D(Postcard);
		PhotoError = !OpenPostcard;
		if (!OpenPostcard)
		{
			// Gone or damaged since it was taken: the city may take a new one.
			Postcard.Empty();
			return;
		}
		PostcardPaused = TourFlight.Stage == 1;
		if (PostcardPaused)
		{
			TogglePause(TourFlight);
		}
		Airframe->SetRelativeRotation(FRotator::ZeroRotator);
		WriteCheck(TEXT("city_photo_opened"));
		return;
	}
	if (bBackKey)
	{
		CityMode = false;
		SetCityScenery(false);
		SetActorTransform(SavedTransform);
		Airframe->SetRelativeRotation(SavedAirframeRotation);
		// The pod hangs on the sling only between Waterfront and Lighthouse.
		Cargo->SetVisibility(RouteFlight.Stop == 1);
		PlayerPreferences.Camera = SavedCameraView;
		ApplyPreferences(false);
		WriteCheck(SelectedCity == London ? TEXT("returned_from_london") : TEXT("returned_from_city"));
		return;
	}

	if (JustPressed(Controller, EKeys::Enter, EKeys::Gamepad_Special_Right))
	{
		TogglePause(TourFlight);
		Airframe->SetRelativeRotation(FRotator::ZeroRotator);
	}
	if (JustPressed(Controller, EKeys::V, EKeys::Gamepad_DPad_Up))
	{
		PlayerPreferences.Camera = (PlayerPreferences.Camera + 1) % 3;
		ApplyPreferences(false);
	}
	if (JustPressed(Controller, EKeys::P, EKeys::Gamepad_FaceButton_Left))
	{
		TakeCityPhoto();
	}
	if (TourFlight.Stage != 1)
	{
		return;
	}
	if (SelectedCity == NewYork && ManhattanFerry)
	{
		FerryClock += DeltaSeconds;
		PlaceFerry(ManhattanFerry, FerryStart, FerryClock);
	}
	const FVector Axes = FlightAxes(Controller);
	SetPilotTilt(Axes);
	TourFlight.Move(Axes.X, Axes.Y, DeltaSeconds, Axes.Z, PlayerPreferences.AutoHover,
		Tervalon::Harbour::CityFlights[SelectedCity].Bounds);
	SetActorLocation(CityOrigin + CityYaw.RotateVector(FVector(TourFlight.X, TourFlight.Y, TourFlight.Z)));
}
