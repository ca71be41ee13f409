// Crew lines, the rotor and the cabin instruments: the sound and feel of the flight.
#include "HarbourGame.h"
#include "HarbourLabels.h"
#include "HarbourUI.h"

#include "Components/AudioComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Kismet/GameplayStatics.h"
#include "Sound/SoundBase.h"

#include <cmath>
#include <iterator>

namespace
{
// Both the subtitle timer and the notice timer start from this value when a line is played,
// whatever the length of the voice clip.
constexpr float LineSeconds = 3.5f;
constexpr double RotorDegreesPerSecond = 2070.0;
constexpr int PracticeComplete = 3;
constexpr float RotorLevel = 0.28f;
// The rotor steps back while a crew voice is really playing, so the line stays clear.
constexpr float RotorLevelUnderLine = 0.085f;
constexpr float RotorFadeInSeconds = 0.25f;
constexpr float RotorAdjustSeconds = 0.1f;
constexpr float RotorFadeOutSeconds = 0.18f;
constexpr double SpeedFullScaleKmh = 80.0;
constexpr double HeightFullScaleMetres = 400.0;
constexpr double TiltPitchDegrees = -4.0;
constexpr double TiltRollDegrees = 6.0;

// Keeps a tilt within its full-scale degrees: an axis of 2, which FlightAxes can give when key and
// stick are pushed together, counts as 1. NaN or infinity counts as a centred stick.
double StickAxis(double Value)
{
	if (!std::isfinite(Value))
	{
		return 0.0;
	}
	return Value < -1.0 ? -1.0 : (Value > 1.0 ? 1.0 : Value);
}

// The dials sweep 270 degrees, from -135 at zero to +135 at full scale.
double NeedleAngle(double Fraction)
{
	// The negated test also catches NaN, for which every comparison is false, and rests the needle
	// on zero.
	if (!(Fraction >= 0.0))
	{
		return -135.0;
	}
	// A speed of 40 km/h out of 80 is 0.5 and gives 0 degrees; 80 km/h or more stays at +135.
	return (Fraction < 1.0 ? Fraction : 1.0) * 270.0 - 135.0;
}

void PlaceNeedle(UStaticMeshComponent* Needle, double Angle, double Across)
{
	const FRotator Turn(0.0, 0.0, Angle);
	// The offset of 2.45 turns with the needle, so its position moves round a circle about the
	// dial's centre; 0.94 then scales offset and centre alike.
	const FVector Location = (Turn.RotateVector(FVector(0.0, 0.0, 2.45)) + FVector(52.4, Across, -22.7)) * 0.94;
	Needle->SetRelativeLocationAndRotation(Location, Turn);
}
}

void AHarbourPawn::PlayLine(int Row)
{
	// This guards the RadioCues lookup below; a row outside the table leaves the line in progress
	// untouched.
	if (Row < 0 || Row >= static_cast<int>(std::size(Tervalon::Harbour::RadioCues)))
	{
		return;
	}
	if (PlayerPreferences.Sound)
	{
		if (IsValid(CrewRadio))
		{
			CrewRadio->Stop();
		}
		USoundBase* Voice = Voices.IsValidIndex(Row) ? Voices[Row].Get() : nullptr;
		// The last argument lets the component destroy itself when the sound ends, so CrewRadio
		// has to pass IsValid before it is used.
		CrewRadio = UGameplayStatics::SpawnSound2D(this, Voice, 1.0f, 1.0f, 0.0f, nullptr, false, true);
	}
	// Set even with the sound off, because the HUD then shows the line as text.
	CrewLine = Row;
	SubtitleTimer = LineSeconds;
	NoticeText = HarbourUI::Label(Tervalon::Harbour::RadioCues[Row].Line);
	NoticeTimer = LineSeconds;
}

// RotorVolume remembers the last target sent to RotorAudio, so a fade begins only when the target
// changes and is not restarted on every frame.
void AHarbourPawn::UpdateRotor(float DeltaSeconds)
{
	// The first mode that is on decides whether the helicopter is in the air.
	const bool bAirborne = PracticeMode ? PracticeStep != PracticeComplete
		: ReliefMode ? CurrentRelief.Active && !CurrentRelief.AtDecision()
		: CityMode ? TourFlight.Stage == 1
		: RouteFlight.Stage == 1;
	if (bAirborne)
	{
		// A NaN added to RotorAngle would stay there for good, as the angle carries over from
		// frame to frame.
		if (std::isnormal(DeltaSeconds) && DeltaSeconds > 0.0f)
		{
			RotorAngle = std::fmod(RotorAngle + RotorDegreesPerSecond * DeltaSeconds, 360.0);
		}
		MainRotor->SetRelativeRotation(FRotator(0.0, RotorAngle, 0.0));
	}

	const bool bLinePlaying = IsValid(CrewRadio) && CrewRadio->IsPlaying();
	const float Level = bLinePlaying ? RotorLevelUnderLine : RotorLevel;
	const float Target = PlayerPreferences.Sound && bAirborne ? Level : 0.0f;
	if (Target == RotorVolume)
	{
		return;
	}
	if (!PlayerPreferences.Sound)
	{
		RotorAudio->Stop();
	}
	else if (bAirborne && RotorVolume == 0.0f)
	{
		// From silence the component has to be started, which FadeIn does; AdjustVolume moves the
		// level of a sound that is already playing.
		RotorAudio->FadeIn(RotorFadeInSeconds, Level, 0.0f, EAudioFaderCurve::Linear);
	}
	else if (bAirborne)
	{
		RotorAudio->AdjustVolume(RotorAdjustSeconds, Level, EAudioFaderCurve::Linear);
	}
	else
	{
		RotorAudio->FadeOut(RotorFadeOutSeconds, 0.0f, EAudioFaderCurve::Linear);
	}
	RotorVolume = Target;
}

void AHarbourPawn::UpdateCabinInstruments()
{
	const Tervalon::Harbour::Flight* Source = &RouteFlight;
	if (CityMode)
	{
		Source = &TourFlight;
	}
	else if (ReliefMode)
	{
		Source = &CurrentRelief.Craft;
	}
	else if (PracticeMode)
	{
		Source = &PracticeFlight;
	}
	// Centimetres per second to km/h is a factor of 0.036.
	const double SpeedKmh = std::hypot(Source->VX, Source->VY) * 0.036;
	// Height comes from the pawn's place in the world, not from the chosen flight. At 100 m the
	// fraction is 0.25 and the needle stands at -67.5 degrees.
	const double HeightMetres = (GetRootComponent() ? GetRootComponent()->GetComponentLocation().Z : 0.0) * 0.01;
	PlaceNeedle(SpeedNeedle, NeedleAngle(SpeedKmh / SpeedFullScaleKmh), -19.0);
	PlaceNeedle(HeightNeedle, NeedleAngle(HeightMetres / HeightFullScaleMetres), 19.0);
}

void AHarbourPawn::SetPilotTilt(const FVector& Axes)
{
	Airframe->SetRelativeRotation(
		FRotator(TiltPitchDegrees * StickAxis(Axes.X), 0.0, TiltRollDegrees * StickAxis(Axes.Y)));
}
