// The level format and the frame description handed to the renderer.
#include "Camera/CameraComponent.h"
#include "Components/ExponentialHeightFogComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/DirectionalLight.h"
#include "Engine/LevelLoader.h"
#include "Engine/SkyLight.h"
#include "Engine/StaticMesh.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Rendering/SceneBuilder.h"
#include "Rendering/ViewProjection.h"

#include <gtest/gtest.h>

namespace
{
// Builds one small triangle in the YZ plane on first use and hands the same mesh to every caller.
// Tests must not change it, since a change would carry over into later ones.
UStaticMesh* Triangle()
{
	static UStaticMesh* Mesh = [] {
		auto* Made = new UStaticMesh();
		TArray<FStaticMeshVertex> Vertices;
		for (const FVector3f& P : {FVector3f(0, -10, 0), FVector3f(0, 10, 0), FVector3f(0, 0, 10)}) Vertices.Add({P, FVector3f(1, 0, 0), FVector2f()});
		TArray<FStaticMeshSection> Sections;
		Sections.Add({FName(TEXT("Paint")), {0, 1, 2}});
		// The slot has no material, which lets a test see the default colour. Its name matches the
		// section's SlotName, the link between geometry and material.
		Made->GetStaticMaterials().Add({nullptr, FName(TEXT("Paint"))});
		Made->SetGeometry(std::move(Vertices), std::move(Sections));
		return Made;
	}();
	return Mesh;
}

// The eye sits at the origin and looks along +X, with +Y to the right and +Z up. At 90 degrees
// across and 1000 by 500 pixels, the half-angle tangent is 1 horizontally and 0.5 vertically.
const TervalonView::FView StraightAhead{FVector::ZeroVector, FVector::ForwardVector, FVector::RightVector, FVector::UpVector, 90.0,
	FIntPoint(1000, 500)};
}

// Loads one level holding complete, sparse and malformed entries, then checks each through the
// world. The player start counts among the five actors and also fills Info.
TEST(LevelFormat, ActorsTagsTransformsAndLightsAsWritten)
{
	UWorld World;
	TervalonLevel::FLevelInfo Info;
	const std::string Level = R"({"environment": {"waterColor": [0.1, 0.2, 0.3], "waterLevel": -40},
		"actors": [
		{"class": "Actor", "name": "Pier", "tags": ["HarbourStop0", "Dock"], "location": [10, 20, 30], "rotation": [0, 90, 0],
		 "scale": [2, 2, 2], "hidden": true,
		 "components": [{"type": "StaticMesh", "name": "Deck", "location": [5, 0, 0], "visible": false},
		                {"type": "DirectionalLight", "intensity": 3}]},
		{"class": "PlayerStart", "location": [1, 2, 3]},
		{"class": "SkyLight"},
		{"class": "DirectionalLight", "rotation": [-45, 0, 0], "components": [{"type": "DirectionalLight", "color": [1, 0.9, 0.8]}]},
		{"class": "StaticMeshActor", "location": "here", "tags": ["Dock"]}
	]})";
	ASSERT_TRUE(TervalonLevel::LoadLevelText(World, Level, TEXT("test level"), Info));
	ASSERT_EQ(5, World.GetActors().Num());
	EXPECT_TRUE(Info.bHasPlayerStart);
	EXPECT_TRUE(Info.PlayerStart.GetLocation().Equals(FVector(1, 2, 3)));
	EXPECT_TRUE(Info.Environment.bWaterColor);
	EXPECT_FLOAT_EQ(-40.0f, Info.Environment.WaterLevel);
	// The text gives no sky colour, so its flag stays false and tells an absent value from a given
	// one.
	EXPECT_FALSE(Info.Environment.bSkyColor);

	AActor* Pier = World.GetActors()[0];
	EXPECT_EQ("Pier", ToUtf8(Pier->GetName()));
	EXPECT_TRUE(Pier->IsHidden());
	EXPECT_TRUE(Pier->GetActorLocation().Equals(FVector(10, 20, 30)));
	UStaticMeshComponent* Deck = Cast<UStaticMeshComponent>(Pier->FindComponentByName(FName(TEXT("Deck"))));
	ASSERT_TRUE(Deck);
	EXPECT_FALSE(Deck->IsVisible());
	// Listed components hang on the actor's root, so their locations are relative to the actor.
	EXPECT_EQ(Pier->GetRootComponent(), Deck->GetAttachParent());
	// (5, 0, 0) relative: scaled by 2, turned to +Y, moved to the pier.
	EXPECT_TRUE(Deck->GetComponentLocation().Equals(FVector(10, 30, 30), 1e-9));
	ASSERT_TRUE(Pier->FindComponentByClass<UDirectionalLightComponent>());
	EXPECT_FLOAT_EQ(3.0f, Pier->FindComponentByClass<UDirectionalLightComponent>()->Intensity);

	TArray<AActor*> Docks;
	// Tags are names and ignore case, so "dock" finds both actors tagged "Dock", in the order of
	// the file.
	UGameplayStatics::GetAllActorsWithTag(&World, FName(TEXT("dock")), Docks);
	ASSERT_EQ(2, Docks.Num());
	EXPECT_EQ(Pier, Docks[0]);
	// "here" is not a list of numbers; the actor is still created and stays at the origin.
	EXPECT_TRUE(Docks[1]->GetActorLocation().IsZero()) << "a malformed location keeps the default";

	ASkyLight* Sky = Cast<ASkyLight>(UGameplayStatics::GetActorOfClass(&World, ASkyLight::StaticClass()));
	ASSERT_TRUE(Sky);
	EXPECT_FLOAT_EQ(1.0f, Sky->GetLightComponent()->Intensity);
	ADirectionalLight* Sun = Cast<ADirectionalLight>(UGameplayStatics::GetActorOfClass(&World, ADirectionalLight::StaticClass()));
	ASSERT_TRUE(Sun);
	// The entry lists a light with a colour but no intensity, so the intensity keeps its default
	// of 10 while the colour changes.
	EXPECT_FLOAT_EQ(10.0f, Sun->GetComponent()->Intensity);
	EXPECT_FLOAT_EQ(0.9f, Sun->GetComponent()->LightColor.G);
	TArray<UDirectionalLightComponent*> Lights;
	Sun->GetComponents(Lights);
	EXPECT_EQ(1, Lights.Num()) << "the listed light sets the actor's own";
	EXPECT_NEAR(-std::sqrt(0.5), Sun->GetComponent()->GetForwardVector().Z, 1e-9) << "pitch -45 shines down at 45 degrees";
}

// Covers empty text, a root that is not an object, an actor list of the wrong type and broken
// JSON. Each case gets a fresh world, so an actor left by one cannot hide in the next.
TEST(LevelFormat, FilesThatAreNotLevelsLeaveTheWorldEmpty)
{
	for (const char* Text : {"", "[]", "{\"actors\": 3}", "{broken"})
	{
		UWorld World;
		TervalonLevel::FLevelInfo Info;
		EXPECT_FALSE(TervalonLevel::LoadLevelText(World, Text, TEXT("bad"), Info)) << Text;
		EXPECT_TRUE(World.GetActors().IsEmpty());
	}
}

TEST(ViewProjection, HorizontalFieldOfViewAndBehindTheEye)
{
	FVector2D Screen;
	ASSERT_TRUE(TervalonView::Project(StraightAhead, FVector(100, 0, 0), Screen));
	// A point straight ahead lands in the middle of the 1000 by 500 view.
	EXPECT_NEAR(500.0, Screen.X, 1e-9);
	EXPECT_NEAR(250.0, Screen.Y, 1e-9);
	// 90° across: a point 45° to the right sits on the right edge.
	ASSERT_TRUE(TervalonView::Project(StraightAhead, FVector(100, 100, 0), Screen));
	EXPECT_NEAR(1000.0, Screen.X, 1e-9);
	// Up by a quarter of the width's half-angle tangent lands at the top edge (aspect 2).
	ASSERT_TRUE(TervalonView::Project(StraightAhead, FVector(100, 0, 50), Screen));
	// 50 / 100 = 0.5 equals the vertical tangent, so the point moves up by the full half height:
	// 250 - 250 = 0. Screen Y grows downwards.
	EXPECT_NEAR(0.0, Screen.Y, 1e-9);
	EXPECT_FALSE(TervalonView::Project(StraightAhead, FVector(-1, 0, 0), Screen));
	// This point lies beside the eye at depth zero, where the perspective division has no result,
	// so it is refused like a point behind.
	EXPECT_FALSE(TervalonView::Project(StraightAhead, FVector(0, 50, 0), Screen));
	FVector Origin, Direction;
	// The inverse of the edge case above: the right edge at mid height gives a ray 45 degrees to
	// the right, with unit length.
	ASSERT_TRUE(TervalonView::Deproject(StraightAhead, FVector2D(1000, 250), Origin, Direction));
	EXPECT_TRUE(Direction.Equals(FVector(1, 1, 0).GetSafeNormal(), 1e-9));
}

// Sets up a small world for BuildScene: a possessed pawn with a camera at the origin looking along
// +X, and a prop 1000 units ahead with two mesh components. Tests change the world and then call
// Build to see what the renderer would receive.
class SceneDescriptionTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Pawn = World.SpawnActor<APawn>(APawn::StaticClass());
		// The pawn needs a root before the camera can be attached to it.
		Pawn->SetRootComponent(NewObject<USceneComponent>(Pawn));
		Camera = NewObject<UCameraComponent>(Pawn);
		Camera->SetupAttachment(Pawn->GetRootComponent());
		Controller = World.SpawnActor<APlayerController>(APlayerController::StaticClass());
		Controller->Possess(Pawn);
		// Links the controller to the world; through it and the possessed pawn the camera can be
		// reached as the view.
		World.SetPlayerController(Controller);
		Prop = World.SpawnActor<AActor>(AActor::StaticClass());
		Holder = NewObject<UStaticMeshComponent>(Prop, nullptr, FName(TEXT("Holder")));
		Prop->SetRootComponent(Holder);
		Holder->SetStaticMesh(Triangle());
		Holder->SetRelativeLocation(FVector(1000, 0, 0));
		// Keeps its default relative location, so it sits exactly where Holder is.
		Child = NewObject<UStaticMeshComponent>(Prop, nullptr, FName(TEXT("Child")));
		Child->SetupAttachment(Holder);
		Child->SetStaticMesh(Triangle());
		World.BeginPlay();
		World.TickActors(0.1f);
	}

	// Describes the world as it is now, so it must be called again after each change. It also
	// records which actors were in view, and some tests call it just for that.
	Tervalon::Platform::FRenderScene Build()
	{
		Tervalon::Platform::FRenderScene Scene;
		TervalonRender::BuildScene(World, FIntPoint(1000, 500), Tervalon::Platform::FRenderEnvironment(), Scene);
		return Scene;
	}

	UWorld World;
	APawn* Pawn = nullptr;
	UCameraComponent* Camera = nullptr;
	APlayerController* Controller = nullptr;
	AActor* Prop = nullptr;
	UStaticMeshComponent* Holder = nullptr;
	UStaticMeshComponent* Child = nullptr;
};

TEST_F(SceneDescriptionTest, HiddenParentsDoNotHideChildrenButHiddenActorsHideAll)
{
	EXPECT_EQ(2u, Build().Draws.size());
	Holder->SetVisibility(false);
	const auto Scene = Build();
	ASSERT_EQ(1u, Scene.Draws.size());
	// Element 12 of the matrix is the X translation. The remaining draw is the child, still placed
	// by its hidden parent at 1000.
	EXPECT_DOUBLE_EQ(1000.0, Scene.Draws[0].World[12]);
	Prop->SetActorHiddenInGame(true);
	EXPECT_TRUE(Build().Draws.empty());
}

TEST_F(SceneDescriptionTest, MeshesInViewCountAsRecentlyRendered)
{
	Build();
	EXPECT_TRUE(Prop->WasRecentlyRendered(0.2f));
	Camera->SetRelativeRotation(FRotator(0, 180, 0));
	// Moves time 0.3 s past the first build, beyond the 0.2 s window. This must precede the second
	// Build, so that a wrong mark made there would count as recent and fail the check.
	World.TickActors(0.3f);
	Build();
	EXPECT_FALSE(Prop->WasRecentlyRendered(0.2f)) << "behind the camera";
}

TEST_F(SceneDescriptionTest, LightsFogAndColourGainReachTheRenderer)
{
	ADirectionalLight* Sun = World.SpawnActor<ADirectionalLight>(ADirectionalLight::StaticClass());
	// Pitch -90 points the light straight down, which gives the direction Z of -1 checked below.
	Sun->SetActorRotation(FRotator(-90, 0, 0));
	Sun->GetComponent()->SetIntensity(2.4f);
	UExponentialHeightFogComponent* Fog = NewObject<UExponentialHeightFogComponent>(Pawn);
	Fog->SetupAttachment(Pawn->GetRootComponent());
	Fog->SetFogDensity(0.055f);
	Fog->SetVisibility(false);
	EXPECT_FALSE(Build().Lighting.bFog);
	Fog->SetVisibility(true);
	// The gain is set together with its override flag, which marks the value as one to use in
	// place of the default.
	Camera->PostProcessSettings.bOverride_ColorGain = true;
	Camera->PostProcessSettings.ColorGain = FVector4(0.66, 0.72, 0.8, 1.0);
	const auto Scene = Build();
	ASSERT_TRUE(Scene.Lighting.bHasSun);
	EXPECT_NEAR(-1.0f, Scene.Lighting.SunDirection[2], 1e-6f);
	EXPECT_FLOAT_EQ(2.4f, Scene.Lighting.SunIntensity);
	EXPECT_TRUE(Scene.Lighting.bFog);
	EXPECT_FLOAT_EQ(0.055f, Scene.Lighting.FogDensity);
	EXPECT_FLOAT_EQ(0.72f, Scene.Camera.ColorGain[1]);
	EXPECT_FALSE(Scene.Lighting.bHasSky);
}

// With no material in the slot the draw gets a grey of 0.8. The override belongs to Holder alone:
// draw 0 turns red, while draw 1, the child using the same mesh, stays grey.
TEST_F(SceneDescriptionTest, OverridesWinOverTheMeshMaterialAndEmptySlotsAreLightGrey)
{
	EXPECT_FLOAT_EQ(0.8f, Build().Draws[0].Materials[0].BaseColor[0]);
	UMaterialInstanceDynamic* Red = UMaterialInstanceDynamic::Create(nullptr, nullptr);
	Red->SetVectorParameterValue(FName(TEXT("BaseColor")), FLinearColor(1, 0, 0, 1));
	Holder->SetMaterialByName(FName(TEXT("Paint")), Red);
	const auto Scene = Build();
	EXPECT_FLOAT_EQ(1.0f, Scene.Draws[0].Materials[0].BaseColor[0]);
	EXPECT_FLOAT_EQ(0.0f, Scene.Draws[0].Materials[0].BaseColor[1]);
	EXPECT_FLOAT_EQ(0.8f, Scene.Draws[1].Materials[0].BaseColor[1]) << "the child keeps the mesh's own";
}
