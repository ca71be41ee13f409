// Controllers, pawns, the game mode and the level's own actor classes.
#include "Engine/DirectionalLight.h"
#include "Engine/SkyLight.h"
#include "Engine/StaticMeshActor.h"
#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerStart.h"

// Keeps the links between controller and pawn in step on both sides. A null pawn only releases the
// current one.
void AController::Possess(APawn* InPawn)
{
	if (Pawn && Pawn.Get() != InPawn) UnPossess();
	if (!InPawn) return;
	// The former controller must let go before the new link is made, since its UnPossess clears
	// the pawn's Controller and would otherwise wipe out the new one.
	if (AController* Previous = InPawn->GetController(); Previous && Previous != this) Previous->UnPossess();
	Pawn = InPawn;
	InPawn->PossessedBy(this);
}

void AController::UnPossess()
{
	// The pawn may already be gone; the own pointer is cleared either way.
	if (APawn* Current = Pawn.Get()) Current->UnPossessed();
	Pawn = nullptr;
}

APawn* AController::GetPawn() const
{
	return Pawn.Get();
}

AController* APawn::GetController() const
{
	return Controller.Get();
}

void APawn::PossessedBy(AController* NewController)
{
	Controller = NewController;
}

void APawn::UnPossessed()
{
	Controller = nullptr;
}

bool APawn::IsPlayerControlled() const
{
	// False both without a controller and with one that is not a player's, as the cast then gives
	// null.
	return Cast<APlayerController>(GetController()) != nullptr;
}

APlayerController* APawn::GetLocalViewingPlayerController() const
{
	return Cast<APlayerController>(GetController());
}

AGameModeBase::AGameModeBase()
{
	// Constructors of derived game modes run after this one and can replace these defaults.
	DefaultPawnClass = APawn::StaticClass();
	HUDClass = AHUD::StaticClass();
	PlayerControllerClass = APlayerController::StaticClass();
}

AStaticMeshActor::AStaticMeshActor()
{
	StaticMeshComponent = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("StaticMeshComponent0"));
	SetRootComponent(StaticMeshComponent);
}

ADirectionalLight::ADirectionalLight()
{
	UDirectionalLightComponent* Light = CreateDefaultSubobject<UDirectionalLightComponent>(TEXT("LightComponent0"));
	SetRootComponent(Light);
}

ASkyLight::ASkyLight()
{
	USkyLightComponent* Light = CreateDefaultSubobject<USkyLightComponent>(TEXT("SkyLightComponent0"));
	SetRootComponent(Light);
}

APlayerStart::APlayerStart()
{
	// A bare scene component is enough to give the start a place in the world.
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
}
