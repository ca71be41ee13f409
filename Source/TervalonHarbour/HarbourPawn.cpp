// The helicopter's component tree and the pawn's lifetime.
#include "HarbourGame.h"

#include "Camera/CameraComponent.h"
#include "Components/AudioComponent.h"
#include "Components/ExponentialHeightFogComponent.h"
#include "Components/SceneComponent.h"
#include "Components/StaticMeshComponent.h"

namespace
{
// Relative to the pawn's root, in centimetres: 14.5 m behind, 5.5 m to the left and 4.8 m up. The
// rotation pitches down 14 degrees and turns 21 degrees right, back towards the helicopter.
const FVector ChaseCameraLocation(-1450.0, -550.0, 480.0);
const FRotator ChaseCameraRotation(-14.0, 21.0, 0.0);
const FVector NeedleScale(0.00564, 0.00846, 0.04606);

// Works only while the pawn's constructor runs, as the engine requires for default subobjects, and
// each name must be unique within the pawn.
UStaticMeshComponent* MakeMesh(AHarbourPawn* Pawn, const TCHAR* Name)
{
	return Pawn->CreateDefaultSubobject<UStaticMeshComponent>(Name);
}

// Cabin parts start hidden, and neither collide nor cast shadows.
void HangCabinPart(UStaticMeshComponent* Part, USceneComponent* Parent)
{
	Part->SetupAttachment(Parent);
	Part->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	Part->SetCastShadow(false);
	Part->SetVisibility(false);
}
}

// Builds the tree that decides what moves together. The window frame, rotor and cargo hang on the
// airframe and follow its tilt; the cabin parts hang on the camera and stay fixed in the view.
// Audio, airframe, camera and fog hang directly on the root.
AHarbourPawn::AHarbourPawn()
	: APawn(FObjectInitializer::Get())
{
	// Without this the engine would not call the pawn's Tick.
	PrimaryActorTick.bCanEverTick = true;

	USceneComponent* Root = CreateDefaultSubobject<USceneComponent>(TEXT("HarbourOrigin"));
	SetRootComponent(Root);

	RotorAudio = CreateDefaultSubobject<UAudioComponent>(TEXT("UtilityRotor"));
	RotorAudio->SetupAttachment(Root);
	// The rotor stays silent until it is started explicitly, and without spatialization its sound
	// does not pan with the camera's position.
	RotorAudio->bAutoActivate = false;
	RotorAudio->bAllowSpatialization = false;

	Airframe = MakeMesh(this, TEXT("UtilityHelicopter"));
	Airframe->SetupAttachment(Root);
	Airframe->SetCollisionEnabled(ECollisionEnabled::NoCollision);

	WindshieldFrame = MakeMesh(this, TEXT("CabinWindowSeals"));
	WindshieldFrame->SetupAttachment(Airframe);
	WindshieldFrame->SetCollisionEnabled(ECollisionEnabled::NoCollision);

	MainRotor = MakeMesh(this, TEXT("MainRotorBlades"));
	MainRotor->SetupAttachment(Airframe);
	// Places the rotor's origin 1.4 m above the airframe's, so turning the component spins the
	// blades about that point.
	MainRotor->SetRelativeLocationAndRotation(FVector(0.0, 0.0, 140.0), FRotator::ZeroRotator);
	MainRotor->SetCollisionEnabled(ECollisionEnabled::NoCollision);

	Cargo = MakeMesh(this, TEXT("LighthouseSupplies"));
	Cargo->SetupAttachment(Airframe);
	Cargo->SetRelativeLocationAndRotation(FVector(0.0, 0.0, -140.0), FRotator::ZeroRotator);
	Cargo->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	// The load hangs 1.4 m below the airframe's origin and is hidden at first.
	Cargo->SetVisibility(false);

	Camera = CreateDefaultSubobject<UCameraComponent>(TEXT("HarbourCamera"));
	Camera->SetupAttachment(Root);
	Camera->SetRelativeLocationAndRotation(ChaseCameraLocation, FRotator::ZeroRotator);
	Camera->SetRelativeRotation(ChaseCameraRotation);

	CabinPanel = MakeMesh(this, TEXT("CabinConsole"));
	CabinScreen = MakeMesh(this, TEXT("CabinDisplay"));
	DialFaces = MakeMesh(this, TEXT("CabinDialPrint"));
	SpeedNeedle = MakeMesh(this, TEXT("CabinSpeedNeedle"));
	HeightNeedle = MakeMesh(this, TEXT("CabinHeightNeedle"));
	for (UStaticMeshComponent* Part : {CabinPanel.Get(), CabinScreen.Get(), DialFaces.Get(), SpeedNeedle.Get(), HeightNeedle.Get()})
	{
		// Attached to the camera, so the offsets below are measured from the eye: the screen sits
		// 53 cm ahead and 22.5 cm down.
		HangCabinPart(Part, Camera);
	}
	CabinScreen->SetRelativeLocationAndRotation(FVector(53.0, 0.0, -22.5), FRotator::ZeroRotator);
	CabinScreen->SetRelativeScale3D(FVector(0.006, 0.157, 0.091));
	SpeedNeedle->SetRelativeScale3D(NeedleScale);
	HeightNeedle->SetRelativeScale3D(NeedleScale);

	SeaFog = CreateDefaultSubobject<UExponentialHeightFogComponent>(TEXT("RescueSeaMist"));
	SeaFog->SetupAttachment(Root);
	// Only the location is absolute. The fog's height therefore stays put in the world instead of
	// rising and sinking with the helicopter.
	SeaFog->SetAbsolute(true, false, false);
	SeaFog->SetFogDensity(0.055f);
	// Even the thickest fog lets 28 percent of the scene through, and the start distance keeps the
	// first 6.5 m from the camera clear.
	SeaFog->SetFogMaxOpacity(0.72f);
	SeaFog->SetStartDistance(650.0f);
	SeaFog->SetVisibility(false);
}

// Members release themselves in reverse order: an open frame trace is closed without its
// completion file, and a held profile lock is let go so another game window can take it.
AHarbourPawn::~AHarbourPawn() = default;
