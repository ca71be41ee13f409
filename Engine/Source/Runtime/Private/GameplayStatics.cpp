/*
 * Offers static helpers that turn a context object into a world and then ask it for actors, the
 * player, times or sounds. The actor searches share ForEachActor, and the other world queries call
 * WorldOf directly; both fall back to the play world. Without a world they return null, zero or an
 * empty list rather than failing. The system helpers at the end mostly forward to the platform and
 * path functions.
 */
#include "Kismet/GameplayStatics.h"

#include "Engine/Engine.h"
#include "GameFramework/GameModeBase.h"
#include "Kismet/KismetSystemLibrary.h"
#include "HAL/PlatformMisc.h"
#include "HAL/PlatformProcess.h"
#include "Misc/Paths.h"
#include "Rendering/ViewProjection.h"
#include "Sound/SoundBase.h"

namespace
{
UWorld* WorldOf(const UObject* Context)
{
	UWorld* World = Context ? Context->GetWorld() : nullptr;
	// Covers both a null context and an object that belongs to no world.
	return World ? World : GetPlayWorld();
}

// Action returns true to go on and false to end the walk. With no world it is never called.
template <typename Visit>
void ForEachActor(const UObject* Context, Visit&& Action)
{
	UWorld* World = WorldOf(Context);
	if (!World) return;
	for (AActor* Actor : World->GetActors())
	{
		// The garbage test comes first, so such an actor is passed over without reaching Action
		// and does not end the walk.
		if (!Actor->IsGarbage() && !Action(Actor)) return;
	}
}
}

void UGameplayStatics::GetAllActorsWithTag(const UObject* WorldContextObject, FName Tag, TArray<AActor*>& OutActors)
{
	// Emptied before the search, so the caller never sees results of an earlier call, even when
	// there is no world.
	OutActors.Reset();
	ForEachActor(WorldContextObject, [&](AActor* Actor) {
		if (Actor->ActorHasTag(Tag)) OutActors.Add(Actor);
		return true;
	});
}

void UGameplayStatics::GetAllActorsOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, TArray<AActor*>& OutActors)
{
	OutActors.Reset();
	// No class means no matches, not every actor.
	if (!ActorClass) return;
	ForEachActor(WorldContextObject, [&](AActor* Actor) {
		if (Actor->IsA(ActorClass.Get())) OutActors.Add(Actor);
		return true;
	});
}

void UGameplayStatics::GetAllActorsOfClassWithTag(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, FName Tag,
	TArray<AActor*>& OutActors)
{
	OutActors.Reset();
	if (!ActorClass) return;
	ForEachActor(WorldContextObject, [&](AActor* Actor) {
		if (Actor->IsA(ActorClass.Get()) && Actor->ActorHasTag(Tag)) OutActors.Add(Actor);
		return true;
	});
}

AActor* UGameplayStatics::GetActorOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass)
{
	AActor* Found = nullptr;
	if (!ActorClass) return nullptr;
	ForEachActor(WorldContextObject, [&](AActor* Actor) {
		// The walk ends at the first match, so with several candidates the order of the world's
		// actor list decides.
		if (!Actor->IsA(ActorClass.Get())) return true;
		Found = Actor;
		return false;
	});
	return Found;
}

APlayerController* UGameplayStatics::GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex)
{
	UWorld* World = WorldOf(WorldContextObject);
	// Index 0 is the only player known here; any other index, negative ones included, gives null.
	return World && PlayerIndex == 0 ? World->GetFirstPlayerController() : nullptr;
}

APawn* UGameplayStatics::GetPlayerPawn(const UObject* WorldContextObject, int32 PlayerIndex)
{
	// Null has several causes: no world, an index other than 0, no controller, or a controller
	// without a pawn.
	APlayerController* Controller = GetPlayerController(WorldContextObject, PlayerIndex);
	return Controller ? Controller->GetPawn() : nullptr;
}

AGameModeBase* UGameplayStatics::GetGameMode(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World ? World->GetAuthGameMode() : nullptr;
}

double UGameplayStatics::GetTimeSeconds(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	// A missing world reads as 0, which callers cannot tell from a world whose clock has just
	// started.
	return World ? World->GetTimeSeconds() : 0.0;
}

double UGameplayStatics::GetRealTimeSeconds(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World ? World->GetRealTimeSeconds() : 0.0;
}

float UGameplayStatics::GetWorldDeltaSeconds(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World ? World->GetDeltaSeconds() : 0.0f;
}

void UGameplayStatics::PlaySound2D(const UObject* WorldContextObject, USoundBase* Sound, float VolumeMultiplier, float PitchMultiplier,
	float StartTime, USoundConcurrency*, const AActor*, bool bIsUISound)
{
	UWorld* World = WorldOf(WorldContextObject);
	if (!World || !Sound) return;
	// Auto-destroy is always requested, because the caller gets no pointer with which to clean up
	// the component.
	UAudioComponent* Audio = World->CreateSound2D(Sound, VolumeMultiplier, PitchMultiplier, StartTime, true);
	// Play sets the position from its own argument, so StartTime has to be passed again.
	Audio->Play(StartTime);
}

UAudioComponent* UGameplayStatics::SpawnSound2D(const UObject* WorldContextObject, USoundBase* Sound, float VolumeMultiplier,
	float PitchMultiplier, float StartTime, USoundConcurrency*, bool, bool bAutoDestroy)
{
	UWorld* World = WorldOf(WorldContextObject);
	if (!World || !Sound) return nullptr;
	// Here the caller chooses bAutoDestroy, as it receives the component and may want to keep it
	// for later use.
	UAudioComponent* Audio = World->CreateSound2D(Sound, VolumeMultiplier, PitchMultiplier, StartTime, bAutoDestroy);
	Audio->Play(StartTime);
	return Audio;
}

UAudioComponent* UGameplayStatics::CreateSound2D(const UObject* WorldContextObject, USoundBase* Sound, float VolumeMultiplier,
	float PitchMultiplier, float StartTime, USoundConcurrency*, bool, bool bAutoDestroy)
{
	UWorld* World = WorldOf(WorldContextObject);
	if (!World || !Sound) return nullptr;
	// Unlike SpawnSound2D, this does not call Play. The caller has to do so, and the argument
	// given then decides where playback begins.
	return World->CreateSound2D(Sound, VolumeMultiplier, PitchMultiplier, StartTime, bAutoDestroy);
}

bool UGameplayStatics::ProjectWorldToScreen(APlayerController* Player, const FVector& WorldPosition, FVector2D& ScreenPosition,
	bool bPlayerViewportRelative)
{
	// With a null player the result is false and ScreenPosition keeps its old value.
	return Player && Player->ProjectWorldLocationToScreen(WorldPosition, ScreenPosition, bPlayerViewportRelative);
}

void UKismetSystemLibrary::QuitGame(const UObject*, APlayerController*, TEnumAsByte<EQuitPreference::Type>, bool)
{
	// Passing false asks for an orderly shutdown instead of ending the process on the spot.
	FPlatformMisc::RequestExit(false);
}

void UKismetSystemLibrary::LaunchURL(const FString& URL)
{
	FPlatformProcess::LaunchURL(*URL, nullptr, nullptr);
}

FString UKismetSystemLibrary::GetProjectDirectory()
{
	return FPaths::ProjectDir();
}

FString UKismetSystemLibrary::GetProjectSavedDirectory()
{
	return FPaths::ProjectSavedDir();
}

FString UKismetSystemLibrary::GetPlatformUserName()
{
	// The name is whatever the environment's USER variable holds, so it need not match the actual
	// account.
	return FPlatformMisc::GetEnvironmentVariable(TEXT("USER"));
}

double UKismetSystemLibrary::GetGameTimeInSeconds(const UObject* WorldContextObject)
{
	// Reads the same clock as GetTimeSeconds, including the 0 when there is no world.
	return UGameplayStatics::GetTimeSeconds(WorldContextObject);
}
