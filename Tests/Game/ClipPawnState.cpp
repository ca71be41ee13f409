// Pointers to the pawn's private members, taken where the language allows it without a friend:
// in an explicit instantiation, whose template arguments are not access-checked.
#include "ClipPawnState.h"

namespace HarbourClipTests
{
namespace
{
template <typename Tag, typename Tag::Pointer Member>
struct FMemberPointer
{
	friend typename Tag::Pointer PointerOf(Tag) { return Member; }
};
}

#define HARBOUR_PAWN_MEMBER(Name, ...)                                           \
	namespace                                                                    \
	{                                                                            \
	struct F##Name##Tag                                                          \
	{                                                                            \
		using Pointer = __VA_ARGS__ AHarbourPawn::*;                             \
		friend Pointer PointerOf(F##Name##Tag);                                  \
	};                                                                           \
	template struct FMemberPointer<F##Name##Tag, &AHarbourPawn::Name>;           \
	}                                                                            \
	__VA_ARGS__& Name(AHarbourPawn& Pawn) { return Pawn.*PointerOf(F##Name##Tag{}); }

HARBOUR_PAWN_MEMBER(Movie, HarbourMovie*)
HARBOUR_PAWN_MEMBER(ClipPath, FString)
HARBOUR_PAWN_MEMBER(ClipIsCapture, bool)
HARBOUR_PAWN_MEMBER(ClipDelivered, bool)
HARBOUR_PAWN_MEMBER(ClipStart, double)
HARBOUR_PAWN_MEMBER(ClipElapsed, float)
HARBOUR_PAWN_MEMBER(ClipLastFrameMs, int)
HARBOUR_PAWN_MEMBER(ReliefMode, bool)
HARBOUR_PAWN_MEMBER(TowConfirmationOpen, bool)
HARBOUR_PAWN_MEMBER(CurrentRelief, Tervalon::Harbour::Relief)
HARBOUR_PAWN_MEMBER(StopPositions, TArray<FVector>)
HARBOUR_PAWN_MEMBER(PassengerActors, TArray<TObjectPtr<AActor>>)
HARBOUR_PAWN_MEMBER(SeaFog, TObjectPtr<UExponentialHeightFogComponent>)
HARBOUR_PAWN_MEMBER(FrameTraceWriter, std::unique_ptr<FArchive>)
HARBOUR_PAWN_MEMBER(FrameTraceBase, FString)
HARBOUR_PAWN_MEMBER(FrameCount, int)
HARBOUR_PAWN_MEMBER(TraceFrameTimes, bool)
}
