// Flight clips: B records a short portrait clip of whatever is flying; F10 records the
// storm-rescue capture, which is kept only when it shows the passenger through the delivery.
#include "HarbourGame.h"
#include "HarbourUI.h"

#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformProcess.h"
#include "HAL/PlatformTime.h"
#include "Misc/FileHelper.h"
#include "Misc/Guid.h"
#include "Misc/Paths.h"
#include "UnrealClient.h"

#include "HarbourMovie.h"

#include <cmath>

namespace
{
constexpr float ShortClipSeconds = 15.0f;
constexpr float CaptureClipSeconds = 40.0f;
constexpr int ShortClipMaxMs = 15000;
constexpr int CaptureClipMs = 40000;
constexpr int ShortFrameGapMs = 83;
// One capture frame per 1/30-second slot.
constexpr double CaptureSlotMs = 1000.0 / 30.0;
// A capture must have frames up to the end of its 40 seconds to be worth keeping.
constexpr int CaptureLastFrameMinMs = 39000;
constexpr int32 CaptureWidth = 1920;
constexpr int32 CaptureHeight = 1080;
constexpr double CaptureMooringsRange = 2200.0;
constexpr int MooringsStop = 2;

FViewport* GameViewport()
{
	return GEngine && GEngine->GameViewport ? GEngine->GameViewport->Viewport : nullptr;
}

bool Utf8Digest(const FString& Path, char (&Digest)[65])
{
	return HarbourFileDigest(FTCHARToUTF8(*Path).Get(), Digest);
}

// A passenger in clear view: rendered just now and projected well inside the frame.
bool PassengerInView(const TArray<TObjectPtr<AActor>>& Passengers, APlayerController* Controller, FIntPoint Size)
{
	for (AActor* Passenger : Passengers)
	{
		FVector2D Screen;
		if (!IsValid(Passenger) || !Passenger->WasRecentlyRendered(0.2f)
			|| !Controller->ProjectWorldLocationToScreen(Passenger->GetActorLocation(), Screen, true))
		{
			continue;
		}
		if (Screen.X > 0.1 * Size.X && Screen.X < 0.9 * Size.X && Screen.Y > 0.1 * Size.Y && Screen.Y < 0.9 * Size.Y)
		{
			return true;
		}
	}
	return false;
}

// What the capture conditions look at, read from the pawn.
struct FCaptureScene
{
	bool bReliefMode;
	const Tervalon::Harbour::Relief& Relief;
	const UExponentialHeightFogComponent* SeaFog;
	const TArray<FVector>& Stops;
	const TArray<TObjectPtr<AActor>>& Passengers;
};

bool CaptureAllowed(const FCaptureScene& Scene, APlayerController* Controller)
{
	using Tervalon::Harbour::Relief;
	FViewport* Viewport = GameViewport();
	if (!Viewport || !Scene.bReliefMode)
	{
		return false;
	}
	const Relief& Current = Scene.Relief;
	if ((Current.Phase != Relief::FirstRescue && Current.Phase != Relief::FestivalRescue)
		|| Current.Rescue != Relief::PassengerWaiting || !Scene.SeaFog || !Scene.SeaFog->IsVisible())
	{
		return false;
	}
	const FIntPoint Size = Viewport->GetSizeXY();
	if (Size.X < CaptureWidth || Size.Y < CaptureHeight || Scene.Stops.Num() <= MooringsStop)
	{
		return false;
	}
	const FVector& Moorings = Scene.Stops[MooringsStop];
	if (std::hypot(Current.Craft.X - Moorings.X, Current.Craft.Y - Moorings.Y) > CaptureMooringsRange)
	{
		return false;
	}
	return PassengerInView(Scene.Passengers, Controller, Size);
}

FString NewClipPath()
{
	const FString Folder = FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("HarbourClips"));
	IFileManager::Get().MakeDirectory(*Folder, true);
	FString Name;
	FGuid::NewGuid().AppendString(Name, EGuidFormats::Digits);
	return FPaths::ConvertRelativePathToFull(FPaths::Combine(Folder, Name + TEXT(".mp4")));
}

// One screenshot of the game window handed to the movie; a window that cannot be read counts
// as a movie error, since the clip cannot go on without frames.
int AppendWindowFrame(HarbourMovie* Movie, int TimeMs)
{
	static_assert(sizeof(FColor) == 4, "the movie takes the screenshot's B, G, R, A bytes as they lie");
	UGameViewportClient* Client = GEngine ? GEngine->GameViewport.Get() : nullptr;
	if (!Client || !Client->Viewport || !FSlateApplication::IsInitialized() || !Client->GetWindow())
	{
		return HarbourFrameError;
	}
	TArray<FColor> Pixels;
	FIntVector Size;
	if (!FSlateApplication::Get().TakeScreenshot(Client->GetWindow().ToSharedRef(), Pixels, Size) || Size.X < 1
		|| Size.Y < 1 || static_cast<int64>(Pixels.Num()) != static_cast<int64>(Size.X) * Size.Y)
	{
		return HarbourFrameError;
	}
	return AppendHarbourFrame(Movie, reinterpret_cast<const uint8_t*>(Pixels.GetData()), Size.X, Size.Y, TimeMs);
}

// The capture's provenance beside its movie: what it shows and the digests of the movie and of
// the program that recorded it.
bool WriteCaptureRecord(const FString& MoviePath)
{
	char MovieDigest[65];
	char BinaryDigest[65];
	if (!Utf8Digest(MoviePath, MovieDigest) || !Utf8Digest(FString(FPlatformProcess::ExecutablePath()), BinaryDigest))
	{
		return false;
	}
	const FString Record = FString(TEXT("origin=cooked viewport\npassenger=Moorings\nstorm=visible\ndelivery=Waterfront\n"))
		+ FString::Printf(TEXT("movie_sha256=%s\nbinary_sha256=%s\n"), UTF8_TO_TCHAR(MovieDigest), UTF8_TO_TCHAR(BinaryDigest));
	return FFileHelper::SaveStringToFile(Record, *(MoviePath + TEXT(".capture")),
		FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM, &IFileManager::Get());
}
}

void AHarbourPawn::EndClip(bool bKeep)
{
	if (!Movie)
	{
		return;
	}
	int DurationMs = CaptureClipMs;
	bool bSave = bKeep;
	if (ClipIsCapture)
	{
		bSave = bKeep && ClipDelivered && ClipElapsed >= CaptureClipSeconds && ClipLastFrameMs >= CaptureLastFrameMinMs;
	}
	else
	{
		DurationMs = static_cast<int>(std::floor(ClipElapsed * 1000.0f + 0.5f));
		DurationMs = FMath::Clamp(FMath::Max(DurationMs, ClipLastFrameMs + 1), 1, ShortClipMaxMs);
	}
	HarbourMovie* Running = Movie;
	Movie = nullptr;
	if (!bSave)
	{
		CancelHarbourMovie(Running);
		IFileManager::Get().Delete(*ClipPath);
		Notice(HarbourUI::Label("RELIEF_CLIP_ERROR"));
		return;
	}
	if (!FinishHarbourMovie(Running, DurationMs))
	{
		IFileManager::Get().Delete(*ClipPath);
		Notice(HarbourUI::Label("RELIEF_CLIP_ERROR"));
		return;
	}
	// A capture whose record cannot be written keeps its movie, but is not reported as saved.
	if (ClipIsCapture && !WriteCaptureRecord(ClipPath))
	{
		Notice(HarbourUI::Label("RELIEF_CLIP_ERROR"));
		return;
	}
	Notice(HarbourUI::Label("RELIEF_CLIP_SAVED") + TEXT("  HarbourClips"));
}

void AHarbourPawn::CaptureClip(APlayerController* Controller, float DeltaSeconds)
{
	int TimeMs = 0;
	if (!Movie)
	{
		ClipIsCapture = Controller->WasInputKeyJustPressed(EKeys::F10);
		if (!ClipIsCapture && !Controller->WasInputKeyJustPressed(EKeys::B))
		{
			return;
		}
		if (ClipIsCapture
			&& !CaptureAllowed({ReliefMode, CurrentRelief, SeaFog.Get(), StopPositions, PassengerActors}, Controller))
		{
			Notice(HarbourUI::Label("RELIEF_CLIP_ERROR"));
			return;
		}
		ClipPath = NewClipPath();
		Movie = StartHarbourMovie(FTCHARToUTF8(*ClipPath).Get(),
			ClipIsCapture ? HarbourMovieFormat::Capture : HarbourMovieFormat::Short);
		ClipDelivered = false;
		ClipStart = FPlatformTime::Seconds();
		ClipElapsed = 0.0f;
		ClipLastFrameMs = -1000;
		if (!Movie)
		{
			Notice(HarbourUI::Label("RELIEF_CLIP_ERROR"));
			return;
		}
		// The capture's first frame comes with the next call; a short clip's is this frame, at 0.
		if (ClipIsCapture)
		{
			return;
		}
		Notice(HarbourUI::Label("RELIEF_CLIP"));
	}
	else
	{
		ClipElapsed = ClipIsCapture ? static_cast<float>(FPlatformTime::Seconds() - ClipStart) : ClipElapsed + DeltaSeconds;
		if (ClipElapsed >= (ClipIsCapture ? CaptureClipSeconds : ShortClipSeconds))
		{
			EndClip(true);
			return;
		}
		TimeMs = static_cast<int>(std::floor(ClipElapsed * 1000.0f));
	}
	if (ClipIsCapture)
	{
		TimeMs = ClipLastFrameMs < 0 ? 0 : TimeMs;
		if (TimeMs / CaptureSlotMs < std::floor(ClipLastFrameMs / CaptureSlotMs) + 1.0)
		{
			return;
		}
	}
	else if (TimeMs - ClipLastFrameMs < ShortFrameGapMs)
	{
		return;
	}
	const int Result = AppendWindowFrame(Movie, TimeMs);
	if (Result == HarbourFrameAppended)
	{
		ClipLastFrameMs = TimeMs;
	}
	else if (Result == HarbourFrameError)
	{
		EndClip(false);
	}
}
