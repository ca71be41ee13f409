// Test snapshots of the relief profile: while the save folder holds a request naming a run, relief
// mode leaves copies of the profile (and screenshots) for an outside test to follow.
#include "HarbourGame.h"

#include "HarbourQaRequest.h"
#include "HarbourReliefSave.h"
#include "HarbourTempName.h"

#include "HAL/PlatformProcess.h"
#include "Misc/Paths.h"
#include "UnrealClient.h"

void AHarbourPawn::ObserveRescue(const TCHAR* Phase) const
{
	const FString Folder = FPaths::GetPath(ReliefSavePath);
	// Read on every call, so a test can start or stop the snapshots while the game runs.
	const FString Run = ReadQaRequest(FPaths::Combine(Folder, TEXT("HarbourQA.request")));
	if (Run.IsEmpty())
	{
		return;
	}
	const FString Name = FString::Printf(TEXT("%u-%s.sav"), FPlatformProcess::GetCurrentProcessId(), Phase);
	const FString Snapshot = FPaths::Combine(Folder, TEXT("HarbourQA"), Run, Name);
	if (!Tervalon::Harbour::SaveRelief(DiskPath(Snapshot), DiskPath(TempName(Snapshot)), CurrentRelief))
	{
		return;
	}
	if (!FString(Phase).Equals(TEXT("exit")))
	{
		FScreenshotRequest::RequestScreenshot(FPaths::ChangeExtension(Snapshot, TEXT("png")), false, false, false);
	}
}
