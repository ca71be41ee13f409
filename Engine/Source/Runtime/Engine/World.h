// The world: owns the actors and the 2D sounds, and keeps the game clock.
#pragma once

#include "GameFramework/Actor.h"

#include <memory>
#include <vector>

class AGameModeBase;
class APlayerController;
class UAudioComponent;
class UCameraComponent;

UCLASS()
class UWorld : public UObject
{
	TERVALON_ENGINE_BODY()

public:
	UWorld();
	virtual ~UWorld() override;
	virtual UWorld* GetWorld() const override { return const_cast<UWorld*>(this); }

	// Makes an actor of Class (T or derived) at the transform; null for a class that cannot be made.
	AActor* SpawnActor(UClass* Class, const FTransform& Transform, const FActorSpawnParameters& Parameters = FActorSpawnParameters());
	template <typename T>
	T* SpawnActor(UClass* Class, const FVector* Location = nullptr, const FRotator* Rotation = nullptr,
		const FActorSpawnParameters& Parameters = FActorSpawnParameters())
	{
		const FTransform Transform(Rotation ? *Rotation : FRotator::ZeroRotator, Location ? *Location : FVector::ZeroVector);
		return Cast<T>(SpawnActor(Class ? Class : T::StaticClass(), Transform, Parameters));
	}
	template <typename T>
	T* SpawnActor(UClass* Class, const FVector& Location, const FRotator& Rotation,
		const FActorSpawnParameters& Parameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(Class ? Class : T::StaticClass(), FTransform(Rotation, Location), Parameters));
	}
	template <typename T>
	T* SpawnActor(const FActorSpawnParameters& Parameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(T::StaticClass(), FTransform::Identity, Parameters));
	}
	template <typename T>
	T* SpawnActor(UClass* Class, const FTransform& Transform, const FActorSpawnParameters& Parameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(Class ? Class : T::StaticClass(), Transform, Parameters));
	}

	// Actors in spawn order (level actors first, in the level file's order).
	const TArray<AActor*>& GetActors() const { return ActorList; }
	bool DestroyActor(AActor* Actor);

	// Seconds of game time since play began (the sum of the frames' DeltaSeconds).
	double GetTimeSeconds() const { return TimeSeconds; }
	double GetRealTimeSeconds() const;
	double GetUnpausedTimeSeconds() const { return TimeSeconds; }
	double GetAudioTimeSeconds() const { return TimeSeconds; }
	float GetDeltaSeconds() const { return DeltaSeconds; }
	uint64 GetFrameNumber() const { return FrameNumber; }

	APlayerController* GetFirstPlayerController() const { return PlayerController; }
	AGameModeBase* GetAuthGameMode() const { return GameMode; }
	template <typename T>
	T* GetAuthGameMode() const { return Cast<T>(GetAuthGameMode()); }
	const FString& GetMapName() const { return MapName; }

	// 2D sounds made by the gameplay statics, owned by the world.
	UAudioComponent* CreateSound2D(class USoundBase* Sound, float Volume, float Pitch, float StartTime, bool bAutoDestroy);

	// The engine's frame steps.
	void BeginPlay();
	void TickActors(float InDeltaSeconds);
	void AdvanceAudio(float InDeltaSeconds);
	// Frees destroyed actors and components, finished auto-destroy sounds and unreferenced
	// imported textures.
	void CollectGarbage();
	void EndPlay(EEndPlayReason::Type Reason);
	bool HasBegunPlay() const { return bBegunPlay; }

	void SetGameMode(AGameModeBase* InGameMode) { GameMode = InGameMode; }
	void SetPlayerController(APlayerController* InController) { PlayerController = InController; }
	void SetMapName(const FString& InMapName) { MapName = InMapName; }
	// The camera the scene is seen through: the player's pawn's first active camera.
	UCameraComponent* FindViewCamera() const;

private:
	std::vector<std::unique_ptr<AActor>> Actors;
	TArray<AActor*> ActorList;
	std::unique_ptr<AActor> SoundHolder;
	AGameModeBase* GameMode = nullptr;
	APlayerController* PlayerController = nullptr;
	FString MapName;
	double TimeSeconds = 0.0;
	double RealStart = 0.0;
	float DeltaSeconds = 0.0f;
	uint64 FrameNumber = 0;
	bool bBegunPlay = false;
};

// The world that is playing (null before the level loads and after it is torn down).
UWorld* GetPlayWorld();
void SetPlayWorld(UWorld* World);
