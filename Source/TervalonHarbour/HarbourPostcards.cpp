// City postcards: finding them at start-up, taking one at a city's viewpoint, and counting it
// once the engine has written the file completely.
#include "HarbourGame.h"

#include "HarbourCities.h"
#include "HarbourPostcard.h"

#include "HAL/FileManager.h"
#include "Misc/DateTime.h"
#include "Misc/Guid.h"
#include "Misc/Paths.h"
#include "UnrealClient.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace
{
// Code unit by code unit, case counting, so the newest time stamp (then the higher id) comes first.
bool NewerName(const FString& A, const FString& B)
{
	return std::u16string_view(*A, A.Len()) > std::u16string_view(*B, B.Len());
}

FString PostcardName(const char* CityName)
{
	FString Name = FString(UTF8_TO_TCHAR(CityName)) + TEXT("_") + FDateTime::UtcNow().ToString(TEXT("%Y%m%d%H%M%S"))
		+ TEXT("_");
	FGuid::NewGuid().AppendString(Name, EGuidFormats::Digits);
	return Name + TEXT(".png");
}
}

void AHarbourPawn::FindPostcards()
{
	if (PostcardFolder.IsEmpty())
	{
		return;
	}
	for (int City = 0; City < 3; ++City)
	{
		Postcards[City].Empty();
		const FString Pattern = FString(UTF8_TO_TCHAR(Tervalon::Harbour::CityFlights[City].Name)) + TEXT("_*.png");
		TArray<FString> Names;
		IFileManager::Get().FindFiles(Names, *FPaths::Combine(PostcardFolder, Pattern), true, false);
		std::sort(Names.begin(), Names.end(), NewerName);
		for (const FString& Name : Names)
		{
			const FString Path = FPaths::Combine(PostcardFolder, Name);
			if (Tervalon::Harbour::CompletePostcard(DiskPath(Path)))
			{
				Postcards[City] = Path;
				break;
			}
		}
	}
}

void AHarbourPawn::TakeCityPhoto()
{
	// One request at a time: the engine keeps a single pending screenshot.
	if (!PendingPhoto.IsEmpty() || FScreenshotRequest::IsScreenshotRequested())
	{
		return;
	}
	const int City = SelectedCity;
	const Tervalon::Harbour::CityFlight& Flight = Tervalon::Harbour::CityFlights[City];
	if (!Postcards[City].IsEmpty() || !Tervalon::Harbour::WithinPhotoRange(Flight, TourFlight.X, TourFlight.Y))
	{
		FScreenshotRequest::RequestScreenshot(FString(), false, true);
		return;
	}
	if (PostcardFolder.IsEmpty() || !IFileManager::Get().MakeDirectory(*PostcardFolder, true))
	{
		PhotoError = true;
		return;
	}
	PendingPhoto = FPaths::Combine(PostcardFolder, PostcardName(Flight.Name));
	PhotoCity = City;
	FScreenshotRequest::RequestScreenshot(PendingPhoto, false, false);
}

void AHarbourPawn::FinishPostcard()
{
	if (PendingPhoto.IsEmpty())
	{
		return;
	}
	const bool bComplete = Tervalon::Harbour::CompletePostcard(DiskPath(PendingPhoto));
	PhotoError = !bComplete;
	if (bComplete)
	{
		Postcards[PhotoCity] = PendingPhoto;
		WriteCheck(TEXT("city_photo_saved"));
	}
	PendingPhoto.Empty();
}
