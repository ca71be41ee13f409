/*
 * Runs a world's actors and 2D sounds from spawning to deletion. Actors owns the actors, while
 * ActorList holds raw pointers to the same objects for iteration, so the two must change together.
 * Destroying an actor just marks it; CollectGarbage later takes it out of both lists. The
 * bBegunPlay flag links BeginPlay, SpawnActor and EndPlay, deciding whether a new actor begins
 * play at once.
 */
#include "Engine/World.h"

#include "Camera/CameraComponent.h"
#include "Components/AudioComponent.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "HAL/PlatformTime.h"
#include "UObject/ObjectPool.h"

namespace
{
UWorld* GPlayWorld = nullptr;
}

UWorld* GetPlayWorld()
{
	return GPlayWorld;
}

void SetPlayWorld(UWorld* World)
{
	GPlayWorld = World;
}

UWorld::UWorld() : RealStart(FPlatformTime::Seconds())
{
	// The 2D sounds hang on an actor of their own, outside the level's actor list.
	SoundHolder = std::make_unique<AActor>();
	SoundHolder->Rename(FName(TEXT("Sounds2D")), this);
	SoundHolder->SetWorld(this);
}

UWorld::~UWorld()
{
	// Another world may already have been made the play world, so the pointer is cleared only when
	// it is this one.
	if (GPlayWorld == this) GPlayWorld = nullptr;
	// The raw pointers go first, so the list holds no dangling entries while actors are being
	// deleted.
	ActorList.Reset();
	// Actors go in reverse order of spawning: the game mode and pawn before the level.
	while (!Actors.empty()) Actors.pop_back();
	SoundHolder.reset();
}

// Name, world, owner and transform are set before PostInitializeComponents, so code run from there
// or from BeginPlay can already use them. Returns null for a class that is not an actor or cannot
// be instantiated.
AActor* UWorld::SpawnActor(UClass* Class, const FTransform& Transform, const FActorSpawnParameters& Parameters)
{
	if (!Class || !Class->IsChildOf(AActor::StaticClass())) return nullptr;
	AActor* Actor = Cast<AActor>(Class->CreateInstance());
	if (!Actor) return nullptr;
	Actor->Rename(Parameters.Name.IsNone() ? FName(Class->GetName()) : Parameters.Name, this);
	Actor->SetWorld(this);
	Actor->SetOwner(Parameters.Owner);
	if (Actor->GetRootComponent()) Actor->GetRootComponent()->SetWorldTransform(Transform);
	Actors.emplace_back(Actor);
	ActorList.Add(Actor);
	Actor->PostInitializeComponents();
	if (bBegunPlay) Actor->DispatchBeginPlay();
	return Actor;
}

// The actor ends play while it is still unmarked, and is then marked along with its components.
// Its memory stays until CollectGarbage, so loops over ActorList that are under way keep valid
// entries. A second call on a marked actor returns false.
bool UWorld::DestroyActor(AActor* Actor)
{
	if (!Actor || Actor->IsGarbage() || !ActorList.Contains(Actor)) return false;
	Actor->DispatchEndPlay(EEndPlayReason::Destroyed);
	Actor->Destroyed();
	Actor->MarkAsGarbage();
	for (UActorComponent* Component : Actor->GetComponentList()) Component->MarkAsGarbage();
	return true;
}

// Wall-clock time since construction, unlike TimeSeconds, which adds up the deltas passed to
// TickActors.
double UWorld::GetRealTimeSeconds() const
{
	return FPlatformTime::Seconds() - RealStart;
}

// The new component belongs to SoundHolder, and playback is not started here. With bAutoDestroy
// set, CollectGarbage disposes of it after it has played.
UAudioComponent* UWorld::CreateSound2D(USoundBase* Sound, float Volume, float Pitch, float StartTime, bool bAutoDestroy)
{
	UAudioComponent* Audio = new UAudioComponent();
	Audio->Rename(FName(TEXT("AudioComponent")), SoundHolder.get());
	SoundHolder->AddOwnedComponent(Audio);
	Audio->bAllowSpatialization = false;
	Audio->bIsUISound = true;
	Audio->bAutoDestroy = bAutoDestroy;
	Audio->SetVolumeMultiplier(Volume);
	Audio->SetPitchMultiplier(Pitch);
	Audio->SetSound(Sound);
	return Audio;
}

void UWorld::BeginPlay()
{
	if (bBegunPlay) return;
	// Set before any dispatch, so that SpawnActor, when called from a BeginPlay, starts the new
	// actor itself.
	bBegunPlay = true;
	SoundHolder->DispatchBeginPlay();
	// Actors spawned by a BeginPlay begin play as they are spawned.
	for (int32 I = 0; I < ActorList.Num(); ++I)
	{
		if (!ActorList[I]->IsGarbage()) ActorList[I]->DispatchBeginPlay();
	}
}

void UWorld::TickActors(float InDeltaSeconds)
{
	DeltaSeconds = InDeltaSeconds;
	TimeSeconds += InDeltaSeconds;
	++FrameNumber;
	// Indexing with a fresh Num() each round tolerates spawns that grow the list during a tick; an
	// iterator could be left dangling. An actor added this way can tick in the same frame.
	for (int32 I = 0; I < ActorList.Num(); ++I)
	{
		AActor* Actor = ActorList[I];
		if (Actor->IsGarbage() || !Actor->HasActorBegunPlay()) continue;
		if (Actor->PrimaryActorTick.bCanEverTick && Actor->PrimaryActorTick.IsTickFunctionEnabled()) Actor->Tick(InDeltaSeconds);
		// Works on a copy, since a tick may change the component list. If the actor destroyed
		// itself in Tick, its components are marked and get skipped.
		for (UActorComponent* Component : TArray<UActorComponent*>(Actor->GetComponentList()))
		{
			if (!Component->IsGarbage() && Component->PrimaryComponentTick.bCanEverTick && Component->PrimaryComponentTick.IsTickFunctionEnabled())
			{
				Component->TickComponent(InDeltaSeconds, LEVELTICK_All, &Component->PrimaryComponentTick);
			}
		}
	}
}

void UWorld::AdvanceAudio(float InDeltaSeconds)
{
	// The audio list spans all worlds, hence the check on GetWorld; the copy guards against
	// changes to it during the calls.
	for (UAudioComponent* Audio : TArray<UAudioComponent*>(UAudioComponent::GetAllAudioComponents()))
	{
		if (Audio->GetWorld() == this && !Audio->IsGarbage()) Audio->AdvanceAudio(InDeltaSeconds);
	}
}

void UWorld::CollectGarbage()
{
	// Finished sounds that destroy themselves.
	for (UActorComponent* Component : TArray<UActorComponent*>(SoundHolder->GetComponentList()))
	{
		UAudioComponent* Audio = Cast<UAudioComponent>(Component);
		// HasPlayed spares a sound that was created but has not started yet.
		if (Audio && Audio->bAutoDestroy && Audio->HasPlayed() && !Audio->IsPlaying()) Audio->DestroyComponent();
	}
	for (AActor* Actor : TArray<AActor*>(ActorList))
	{
		for (UActorComponent* Component : TArray<UActorComponent*>(Actor->GetComponentList()))
		{
			// Marked actors are passed over here because they are erased whole below.
			if (Component->IsGarbage() && !Actor->IsGarbage()) Actor->RemoveOwnedComponent(Component);
		}
	}
	for (UActorComponent* Component : TArray<UActorComponent*>(SoundHolder->GetComponentList()))
	{
		if (Component->IsGarbage()) SoundHolder->RemoveOwnedComponent(Component);
	}
	for (std::size_t I = 0; I < Actors.size();)
	{
		if (Actors[I]->IsGarbage())
		{
			ActorList.Remove(Actors[I].get());
			Actors.erase(Actors.begin() + static_cast<std::ptrdiff_t>(I));
		}
		else
		{
			++I;
		}
	}
	// Runs last, so references released by the deletions above already count in this pass.
	TervalonObjects::CollectGarbage();
}

void UWorld::EndPlay(EEndPlayReason::Type Reason)
{
	if (!bBegunPlay) return;
	for (AActor* Actor : TArray<AActor*>(ActorList))
	{
		if (!Actor->IsGarbage()) Actor->DispatchEndPlay(Reason);
	}
	SoundHolder->DispatchEndPlay(Reason);
	// Clearing the flag lets BeginPlay run again later.
	bBegunPlay = false;
}

UCameraComponent* UWorld::FindViewCamera() const
{
	const APlayerController* Controller = PlayerController;
	const APawn* Pawn = Controller ? Controller->GetPawn() : nullptr;
	if (!Pawn) return nullptr;
	for (UActorComponent* Component : Pawn->GetComponentList())
	{
		UCameraComponent* Camera = Cast<UCameraComponent>(Component);
		if (Camera && !Camera->IsGarbage() && Camera->IsActive()) return Camera;
	}
	// With no active camera, falls back to a lookup by class that does not ask for an active one.
	return Pawn->FindComponentByClass<UCameraComponent>();
}
