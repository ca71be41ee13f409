// The pawn's clip, trace and relief state, read and set directly by the clip and trace tests.
#pragma once

#include "HarbourGame.h"

namespace HarbourClipTests
{
// Declares accessors that take a pawn and return references to its state, so that the same call
// serves to check a value and to set one up before the pawn is called again.
HarbourMovie*& Movie(AHarbourPawn& Pawn);
FString& ClipPath(AHarbourPawn& Pawn);
bool& ClipIsCapture(AHarbourPawn& Pawn);
bool& ClipDelivered(AHarbourPawn& Pawn);
double& ClipStart(AHarbourPawn& Pawn);
float& ClipElapsed(AHarbourPawn& Pawn);
// In milliseconds of movie time: 0 after the first frame, and -1000 in a capture that has no frame
// yet.
int& ClipLastFrameMs(AHarbourPawn& Pawn);
bool& ReliefMode(AHarbourPawn& Pawn);
bool& TowConfirmationOpen(AHarbourPawn& Pawn);
Tervalon::Harbour::Relief& CurrentRelief(AHarbourPawn& Pawn);
TArray<FVector>& StopPositions(AHarbourPawn& Pawn);
TArray<TObjectPtr<AActor>>& PassengerActors(AHarbourPawn& Pawn);
TObjectPtr<UExponentialHeightFogComponent>& SeaFog(AHarbourPawn& Pawn);
std::unique_ptr<FArchive>& FrameTraceWriter(AHarbourPawn& Pawn);
FString& FrameTraceBase(AHarbourPawn& Pawn);
int& FrameCount(AHarbourPawn& Pawn);
bool& TraceFrameTimes(AHarbourPawn& Pawn);
}
