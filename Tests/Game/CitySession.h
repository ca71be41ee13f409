// A city visit on the real level: the harbour session entered into a city through the main
// menu, with the city's photo point and the level's tagged actors at hand.
#pragma once

#include "FlightSession.h"

#include "HarbourCities.h"

#include "UnrealClient.h"

#include <cmath>
#include <vector>

namespace HarbourFlightTests
{
class CitySession : public FlightSession
{
protected:
	// The engine keeps its screenshot request between frames; no test may leave one behind.
	void TearDown() override { FScreenshotRequest::Reset(); }

	// Through the main menu: up twice reaches the city item, right steps the city.
	void EnterByMenu(int City)
	{
		Tap(EKeys::Up);
		Tap(EKeys::Up);
		ASSERT_EQ(FHarbourPawnInspector::MenuIndex(*Pawn), 7);
		for (int Step = 0; Step < City; ++Step)
		{
			Tap(EKeys::Right);
		}
		ASSERT_EQ(FHarbourPawnInspector::SelectedCity(*Pawn), City);
		Tap(EKeys::Enter);
	}

	// Straight ahead from the start of a visit, at full stick, to the city's photo point.
	void FlyToPhotoPoint(int City)
	{
		const double Distance = Tervalon::Harbour::CityFlights[City].PhotoX;
		Hold(EKeys::W, static_cast<int>(std::lround(Distance / (FullSpeed * FrameSeconds))));
	}

	std::vector<AActor*> Tagged(const char* Tag) const
	{
		TArray<AActor*> Actors;
		UGameplayStatics::GetAllActorsWithTag(Pawn, FName(UTF8_TO_TCHAR(Tag)), Actors);
		return std::vector<AActor*>(Actors.begin(), Actors.end());
	}

	UStaticMeshComponent* Mesh(const TCHAR* Name) const { return Game.Component<UStaticMeshComponent>(Name); }
};
}
