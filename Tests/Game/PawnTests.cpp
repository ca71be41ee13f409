// The pawn the game mode spawns: possessed, with its whole component tree as constructed.
#include "HarbourSession.h"

#include "HarbourReliefSave.h"

#include "GenericPlatform/GenericPlatformMisc.h"
#include "Modules/ModuleManager.h"

#include <gtest/gtest.h>

namespace
{
// Checks each axis on its own with a non-fatal expectation, so one call can report all three axes.
// What is the only thing that tells calls apart in the output, because the macros quote these same
// lines every time.
void ExpectNear(const FVector& Actual, const FVector& Expected, const char* What)
{
	EXPECT_NEAR(Actual.X, Expected.X, 1e-6) << What;
	EXPECT_NEAR(Actual.Y, Expected.Y, 1e-6) << What;
	EXPECT_NEAR(Actual.Z, Expected.Z, 1e-6) << What;
}

// GoogleTest builds a new fixture for each test, so every test boots its own session and nothing
// one test does to the pawn reaches the next.
class PawnTree : public testing::Test
{
protected:
	void SetUp() override
	{
		// A run the start-up cannot complete keeps the tree exactly as the constructor built it.
		unsetenv("TERVALON_HARBOUR_CHECK_PATH");
		// A fatal failure in SetUp keeps the test body from running. That is why the tests below
		// use Game.Pawn() without checking it again.
		ASSERT_TRUE(Game.Start({"-HarbourVerify"})) << Game.Engine().GetError();
		Game.Step();
		ASSERT_NE(Game.Pawn(), nullptr);
	}

	HarbourSession Game;
};
}

TEST_F(PawnTree, IsSpawnedByTheGameModeAndPossessed)
{
	EXPECT_EQ(Game.Controller()->GetPawn(), Game.Pawn());
	EXPECT_NE(Cast<AHarbourHud>(Game.Engine().GetHUD()), nullptr);
	// Not ready, together with the message below, proves that the start-up really stopped short.
	// The tests that compare constructor values depend on that state.
	EXPECT_FALSE(FHarbourPawnInspector::Ready(*Game.Pawn()));
	EXPECT_TRUE(Game.Shows(TEXT("Harbour scene unavailable.")));
}

TEST_F(PawnTree, ModuleRegistersTheTargetAndItsThreeClassesInItsScriptPackage)
{
	EXPECT_STREQ(TCHAR_TO_UTF8(FGenericPlatformMisc::GetUBTTargetName()), "TervalonUE");
	IModuleInterface* Module = FModuleManager::Get().LoadModule(FName(TEXT("TervalonHarbour")));
	ASSERT_NE(Module, nullptr);
	EXPECT_TRUE(Module->IsGameModule());
	// A native class's path is /Script/, the module name, a dot and the class name without its A
	// prefix. Renaming the module or a class changes these strings, and whatever refers to the
	// class by path with them.
	EXPECT_EQ(AHarbourPawn::StaticClass()->GetPathName(), FString(TEXT("/Script/TervalonHarbour.HarbourPawn")));
	EXPECT_EQ(AHarbourHud::StaticClass()->GetPathName(), FString(TEXT("/Script/TervalonHarbour.HarbourHud")));
	EXPECT_EQ(AHarbourGameMode::StaticClass()->GetPathName(), FString(TEXT("/Script/TervalonHarbour.HarbourGameMode")));
}

TEST_F(PawnTree, ComponentsHangWhereTheyBelong)
{
	USceneComponent* Root = Game.Pawn()->GetRootComponent();
	ASSERT_NE(Root, nullptr);
	EXPECT_EQ(Root->GetName(), FString(TEXT("HarbourOrigin")));
	auto* Airframe = Game.Component<UStaticMeshComponent>(TEXT("UtilityHelicopter"));
	auto* Camera = Game.Component<UCameraComponent>(TEXT("HarbourCamera"));
	// Both pointers serve as expected parents in the table below. Were one null, a child attached
	// to nothing would match it and pass.
	ASSERT_NE(Airframe, nullptr);
	ASSERT_NE(Camera, nullptr);

	struct Attachment
	{
		const TCHAR* Child;
		USceneComponent* Parent;
	};
	// Lists direct parents only: the blades must hang on the airframe itself, and being somewhere
	// below the root is not enough. The cabin parts hang on the camera, so they move with the view
	// and not with the airframe.
	const Attachment Tree[] = {
		{TEXT("UtilityRotor"), Root}, {TEXT("UtilityHelicopter"), Root}, {TEXT("CabinWindowSeals"), Airframe},
		{TEXT("MainRotorBlades"), Airframe}, {TEXT("LighthouseSupplies"), Airframe}, {TEXT("HarbourCamera"), Root},
		{TEXT("CabinConsole"), Camera}, {TEXT("CabinDisplay"), Camera}, {TEXT("CabinDialPrint"), Camera},
		{TEXT("CabinSpeedNeedle"), Camera}, {TEXT("CabinHeightNeedle"), Camera}, {TEXT("RescueSeaMist"), Root},
	};
	for (const Attachment& Link : Tree)
	{
		USceneComponent* Child = Game.Component<USceneComponent>(Link.Child);
		// Fatal, because the next line dereferences the child; the first missing name ends the
		// loop.
		ASSERT_NE(Child, nullptr) << TCHAR_TO_UTF8(Link.Child);
		EXPECT_EQ(Child->GetAttachParent(), Link.Parent) << TCHAR_TO_UTF8(Link.Child);
	}
}

// All these values are relative to the attach parent, so they hold wherever the pawn is spawned.
// The rotor sits 140 units above the airframe's origin and the pod 140 below it, while the display
// is measured from the camera.
TEST_F(PawnTree, TransformsMatchTheHelicopter)
{
	auto* Camera = Game.Component<UCameraComponent>(TEXT("HarbourCamera"));
	ExpectNear(Camera->GetRelativeLocation(), FVector(-1450.0, -550.0, 480.0), "camera");
	// Angles are in degrees: the negative pitch looks down and the positive yaw turns right, from
	// a camera placed behind, left of and above the root.
	const FRotator View = Camera->GetRelativeRotation();
	EXPECT_NEAR(View.Pitch, -14.0, 1e-6);
	EXPECT_NEAR(View.Yaw, 21.0, 1e-6);
	EXPECT_NEAR(View.Roll, 0.0, 1e-6);
	ExpectNear(Game.Component<USceneComponent>(TEXT("MainRotorBlades"))->GetRelativeLocation(), FVector(0, 0, 140), "rotor");
	ExpectNear(Game.Component<USceneComponent>(TEXT("LighthouseSupplies"))->GetRelativeLocation(), FVector(0, 0, -140), "pod");
	auto* Display = Game.Component<USceneComponent>(TEXT("CabinDisplay"));
	ExpectNear(Display->GetRelativeLocation(), FVector(53.0, 0.0, -22.5), "display");
	ExpectNear(Display->GetRelativeScale3D(), FVector(0.006, 0.157, 0.091), "display scale");
	for (const TCHAR* Needle : {TEXT("CabinSpeedNeedle"), TEXT("CabinHeightNeedle")})
	{
		ExpectNear(Game.Component<USceneComponent>(Needle)->GetRelativeScale3D(), FVector(0.00564, 0.00846, 0.04606),
			"needle scale");
	}
}

TEST_F(PawnTree, PodCabinAndMistStartHiddenAndNothingCollides)
{
	for (const TCHAR* Hidden : {TEXT("LighthouseSupplies"), TEXT("CabinConsole"), TEXT("CabinDisplay"),
			 TEXT("CabinDialPrint"), TEXT("CabinSpeedNeedle"), TEXT("CabinHeightNeedle"), TEXT("RescueSeaMist")})
	{
		EXPECT_FALSE(Game.Component<USceneComponent>(Hidden)->IsVisible()) << TCHAR_TO_UTF8(Hidden);
	}
	for (const TCHAR* Shown : {TEXT("UtilityHelicopter"), TEXT("MainRotorBlades"), TEXT("CabinWindowSeals")})
	{
		EXPECT_TRUE(Game.Component<USceneComponent>(Shown)->IsVisible()) << TCHAR_TO_UTF8(Shown);
	}
	TArray<UStaticMeshComponent*> Meshes;
	Game.Pawn()->GetComponents(Meshes);
	// The twelve links of the attachment test less the rotor sound, the camera and the mist leave
	// nine static meshes. A mesh added to the pawn has to change this count, and the loop below
	// then checks it too.
	EXPECT_EQ(Meshes.Num(), 9);
	for (UStaticMeshComponent* Mesh : Meshes)
	{
		EXPECT_EQ(Mesh->GetCollisionEnabled(), ECollisionEnabled::NoCollision) << TCHAR_TO_UTF8(*Mesh->GetName());
		// Cabin parts are told by their parent, not by name: the five meshes on the camera must
		// cast no shadow and the other four must. A new mesh attached to the camera therefore
		// falls under the cabin rule by itself.
		const bool bCabin = Mesh->GetAttachParent() == Game.Component<USceneComponent>(TEXT("HarbourCamera"));
		EXPECT_EQ(static_cast<bool>(Mesh->CastShadow), !bCabin) << TCHAR_TO_UTF8(*Mesh->GetName());
	}
}

TEST_F(PawnTree, SeaMistAndRotorSoundSettings)
{
	auto* Mist = Game.Component<UExponentialHeightFogComponent>(TEXT("RescueSeaMist"));
	// Only the location is absolute: the mist is attached to the root but does not take over its
	// position, while rotation and scale still follow the parent.
	EXPECT_TRUE(Mist->IsUsingAbsoluteLocation());
	EXPECT_FALSE(Mist->IsUsingAbsoluteRotation());
	EXPECT_FALSE(Mist->IsUsingAbsoluteScale());
	EXPECT_FLOAT_EQ(Mist->FogDensity, 0.055f);
	EXPECT_FLOAT_EQ(Mist->FogMaxOpacity, 0.72f);
	EXPECT_FLOAT_EQ(Mist->StartDistance, 650.0f);
	auto* Rotor = Game.Component<UAudioComponent>(TEXT("UtilityRotor"));
	// Without auto-activation the sound stays silent until something starts it, which the last
	// check confirms after the frame SetUp has run.
	EXPECT_FALSE(Rotor->bAutoActivate);
	EXPECT_FALSE(Rotor->bAllowSpatialization);
	EXPECT_FALSE(Rotor->IsPlaying());
}

TEST_F(PawnTree, OnlyTheReliefSaveStartsUsable)
{
	EXPECT_TRUE(FHarbourPawnInspector::ReliefSaveUsable(*Game.Pawn()));
	for (bool Flag : FHarbourPawnInspector::OtherFlags(*Game.Pawn()))
	{
		EXPECT_FALSE(Flag);
	}
}

// Takes the pawn's lock directly, without entering relief, so the test covers the release at the
// end of play apart from any saving.
TEST(PawnLifetime, EndOfPlayLetsAnotherWindowTakeTheProfileLock)
{
	HarbourSession Game;
	ASSERT_TRUE(Game.Start({"-HarbourCheck=" + Game.CheckLog().string()})) << Game.Engine().GetError();
	Game.Step();
	const std::filesystem::path LockFile = Game.Folder() / "HarbourRelief.sav.lock";
	ASSERT_TRUE(FHarbourPawnInspector::ProfileLock(*Game.Pawn()).Acquire(LockFile));
	Tervalon::Harbour::ReliefWriter OtherWindow;
	// The refusal has to come first: without it, the success at the end would not show that the
	// quit released anything.
	EXPECT_FALSE(OtherWindow.Acquire(LockFile));

	// The request alone does not end the session here; the step after it carries it out, and the
	// assertion makes sure of that before the lock is tried again.
	Game.Engine().RequestQuit();
	Game.Step();
	ASSERT_FALSE(Game.Engine().IsRunning());
	// The lock file stays on disk after the release, so its existence says nothing about whether a
	// window holds the lock.
	EXPECT_TRUE(std::filesystem::exists(LockFile));
	EXPECT_TRUE(OtherWindow.Acquire(LockFile));
}

// Covers the other half of the end of play: an open relief is written to the save before its lock
// becomes free for another window.
TEST(PawnLifetime, EndOfPlayStoresAnOpenReliefAndFreesItsLock)
{
	HarbourSession Game;
	ASSERT_TRUE(Game.Start({"-HarbourCheck=" + Game.CheckLog().string()})) << Game.Engine().GetError();
	Game.Step();
	AHarbourPawn& Pawn = *Game.Pawn();
	Pawn.EnterRelief(false);
	ASSERT_TRUE(FHarbourPawnInspector::ProfileLock(Pawn).Held());
	// Flown since the last store: only the end of play can keep it.
	FHarbourPawnInspector::Relief(Pawn).Craft.X += 123.0;
	const double Flown = FHarbourPawnInspector::Relief(Pawn).Craft.X;

	// Shut down directly, with no step after the change, so no further frame gets the chance to
	// store the new position first.
	Game.Engine().Shutdown();
	Tervalon::Harbour::Relief Stored;
	// Fatal unless the save loads, since Stored would otherwise hold defaults and the comparison
	// of X would mean nothing.
	ASSERT_EQ(Tervalon::Harbour::LoadRelief(Game.Folder() / "HarbourRelief.sav", Stored), Tervalon::Harbour::ReliefSaveLoaded);
	EXPECT_DOUBLE_EQ(Stored.Craft.X, Flown);
	Tervalon::Harbour::ReliefWriter OtherWindow;
	EXPECT_TRUE(OtherWindow.Acquire(Game.Folder() / "HarbourRelief.sav.lock"));
}
