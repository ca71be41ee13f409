// The clip tests' short names for the pawn state they read and set, through the inspector.
#include "ClipPawnState.h"

#include "HarbourSession.h"

namespace HarbourClipTests
{
// Each function here hands its pawn on to the inspector function for the same piece of state and
// returns the reference it gets back, with no check or copy of its own. A test can therefore read
// the pawn's state through a call, or assign to the call to change it.
HarbourMovie*& Movie(AHarbourPawn& Pawn)
{
	return FHarbourPawnInspector::Movie(Pawn);
}

FString& ClipPath(AHarbourPawn& Pawn)
{
	return FHarbourPawnInspector::ClipPath(Pawn);
}

bool& ClipIsCapture(AHarbourPawn& Pawn)
{
	return FHarbourPawnInspector::ClipIsCapture(Pawn);
}

bool& ClipDelivered(AHarbourPawn& Pawn)
{
	return FHarbourPawnInspector::ClipDelivered(Pawn);
}

// A point on the platform clock in seconds, not a length. A capture's running time is the clock's
// present value less this one, so moving it back makes time pass.
double& ClipStart(AHarbourPawn& Pawn)
{
	return FHarbourPawnInspector::ClipStart(Pawn);
}

float& ClipElapsed(AHarbourPawn& Pawn)
{
	return FHarbourPawnInspector::ClipElapsed(Pawn);
}

int& ClipLastFrameMs(AHarbourPawn& Pawn)
{
	return FHarbourPawnInspector::ClipLastFrameMs(Pawn);
}

bool& ReliefMode(AHarbourPawn& Pawn)
{
	return FHarbourPawnInspector::ReliefMode(Pawn);
}

bool& TowConfirmationOpen(AHarbourPawn& Pawn)
{
	return FHarbourPawnInspector::TowConfirmationOpen(Pawn);
}

// The one accessor named differently from the inspector function it calls.
Tervalon::Harbour::Relief& CurrentRelief(AHarbourPawn& Pawn)
{
	return FHarbourPawnInspector::Relief(Pawn);
}

TArray<FVector>& StopPositions(AHarbourPawn& Pawn)
{
	return FHarbourPawnInspector::StopPositions(Pawn);
}

TArray<TObjectPtr<AActor>>& PassengerActors(AHarbourPawn& Pawn)
{
	return FHarbourPawnInspector::PassengerActors(Pawn);
}

TObjectPtr<UExponentialHeightFogComponent>& SeaFog(AHarbourPawn& Pawn)
{
	return FHarbourPawnInspector::SeaFog(Pawn);
}

std::unique_ptr<FArchive>& FrameTraceWriter(AHarbourPawn& Pawn)
{
	return FHarbourPawnInspector::FrameTraceWriter(Pawn);
}

FString& FrameTraceBase(AHarbourPawn& Pawn)
{
	return FHarbourPawnInspector::FrameTraceBase(Pawn);
}

int& FrameCount(AHarbourPawn& Pawn)
{
	return FHarbourPawnInspector::FrameCount(Pawn);
}

bool& TraceFrameTimes(AHarbourPawn& Pawn)
{
	return FHarbourPawnInspector::TraceFrameTimes(Pawn);
}
}
