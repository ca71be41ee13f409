// Frame-time traces of storm rescues, for performance checks: the machine, then one row per
// frame from the waiting passenger to the delivery. Nothing here is shown to the player.
#include "HarbourGame.h"

#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformMemory.h"
#include "HAL/PlatformMisc.h"
#include "HAL/PlatformProcess.h"
#include "HAL/PlatformTime.h"
#include "Misc/FileHelper.h"
#include "Misc/Guid.h"
#include "Misc/Paths.h"
#include "RHIGlobals.h"
#include "UnrealClient.h"

#include <cmath>

namespace
{
// Within this horizontal distance of the Waterfront the passenger is arriving.
constexpr double ArrivalRange = 3000.0;
constexpr int WaterfrontStop = 0;

// Returns null while the engine or its game viewport does not exist, which RecordFrame treats as a
// reason to stop.
FViewport* GameViewport()
{
	return GEngine && GEngine->GameViewport ? GEngine->GameViewport->Viewport : nullptr;
}

bool WriteUtf8(const FString& Text, const FString& Path)
{
	return FFileHelper::SaveStringToFile(Text, *Path, FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM, &IFileManager::Get());
}

bool WriteHardware(const FString& Base)
{
	const FString Text = FString::Printf(TEXT("cpu=%s\ngpu=%s\nram_bytes=%llu\nbinary=%s\n"), *FPlatformMisc::GetCPUBrand(),
		*GRHIGlobals.GpuInfo.AdapterName, static_cast<unsigned long long>(FPlatformMemory::GetConstants().TotalPhysical),
		FPlatformProcess::ExecutablePath());
	return WriteUtf8(Text, Base + TEXT(".hardware"));
}

void AppendUtf8(FArchive& Writer, const FString& Text)
{
	FTCHARToUTF8 Bytes(*Text);
	// Length counts UTF-8 bytes without the terminator. The cast is needed because Serialize has
	// one signature for reading and writing; a writer only reads from the buffer.
	Writer.Serialize(const_cast<ANSICHAR*>(Bytes.Get()), Bytes.Length());
}

const TCHAR* PhaseWord(const Tervalon::Harbour::Relief& Current, const TArray<FVector>& Stops)
{
	if (Current.Rescue == Tervalon::Harbour::Relief::PassengerWaiting)
	{
		return TEXT("pickup");
	}
	// The count is tested before the index is used; with no stops loaded the word stays "storm".
	const bool bNearWaterfront = Stops.Num() > WaterfrontStop
		&& std::hypot(Current.Craft.X - Stops[WaterfrontStop].X, Current.Craft.Y - Stops[WaterfrontStop].Y) <= ArrivalRange;
	return bNearWaterfront ? TEXT("arrival") : TEXT("storm");
}
}

// A trace opens on a frame where the passenger is waiting, and each later call adds one row. A
// rescue met with the passenger already aboard is not traced, since its start would be lacking.
void AHarbourPawn::RecordFrame()
{
	using Tervalon::Harbour::Relief;
	FViewport* Viewport = GameViewport();
	if (!CurrentRelief.Active || CurrentRelief.Rescue == Relief::NoRescue || TowConfirmationOpen || Movie || !Viewport)
	{
		// Closing with false writes no .complete file, so an interrupted trace can be told from a
		// finished one.
		CloseFrameTrace(false);
		return;
	}
	const double Now = FPlatformTime::Seconds();
	if (!FrameTraceWriter)
	{
		if (CurrentRelief.Rescue != Relief::PassengerWaiting)
		{
			return;
		}
		const FString Folder = FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("HarbourFrameTimes"));
		IFileManager::Get().MakeDirectory(*Folder, true);
		FrameTraceBase = FPaths::Combine(Folder, FGuid::NewGuid().ToString(EGuidFormats::Digits));
		// On failure the writer stays null, so the next frame tries again under a new name.
		if (!WriteHardware(FrameTraceBase))
		{
			return;
		}
		FrameTraceWriter.reset(IFileManager::Get().CreateFileWriter(*(FrameTraceBase + TEXT(".csv"))));
		if (!FrameTraceWriter)
		{
			return;
		}
		AppendUtf8(*FrameTraceWriter, TEXT("frame,phase,interval_ms,focused,preset,width,height\n"));
		FrameCount = 0;
		// The opening frame only sets the clock and writes no row, so the first row has a real
		// interval to report.
		LastFrameTime = Now;
		return;
	}
	const TCHAR* Phase = PhaseWord(CurrentRelief, StopPositions);
	const FIntPoint Size = Viewport->GetSizeXY();
	++FrameCount;
	const double IntervalMs = (Now - LastFrameTime) * 1000.0;
	const int Focused = Viewport->HasFocus() ? 1 : 0;
	const TCHAR* Preset = PlayerPreferences.Portable40 ? TEXT("portable40") : TEXT("default");
	AppendUtf8(*FrameTraceWriter,
		FString::Printf(TEXT("%d,%s,%.9f,%d,%s,%d,%d\n"), FrameCount, Phase, IntervalMs, Focused, Preset, Size.X, Size.Y));
	LastFrameTime = Now;
}

void AHarbourPawn::CloseFrameTrace(bool bComplete)
{
	// With no trace open this does nothing, which lets RecordFrame call it on every frame that is
	// not traced.
	if (!FrameTraceWriter)
	{
		return;
	}
	// Close writes out what is still buffered, so its result has to count before the trace is
	// called good.
	const bool bGood = FrameTraceWriter->Close() && !FrameTraceWriter->IsError();
	FrameTraceWriter.reset();
	if (bComplete && bGood)
	{
		// The number equals the rows below the header, so a reader can check that the .csv is
		// whole.
		WriteUtf8(FString::Printf(TEXT("%d"), FrameCount), FrameTraceBase + TEXT(".complete"));
	}
}
