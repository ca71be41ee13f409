/*
 * Exercises two basics of the object system: finding a reflected class by its script path, and
 * pointers that notice when the object they refer to is destroyed. The tests share one small actor
 * whose single mesh component is at once its root, the target of component lookups and the first
 * thing destroyed. The lifetime test has to go in that order, component before actor, because the
 * component is reached through the actor.
 */
#include "Components/StaticMeshComponent.h"
#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "Camera/CameraComponent.h"

#include <gtest/gtest.h>

UCLASS()
class ARegistryProbe : public AActor
{
	GENERATED_BODY()

public:
	ARegistryProbe() { Mesh = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("ProbeMesh")); SetRootComponent(Mesh); }
	UPROPERTY()
	TObjectPtr<UStaticMeshComponent> Mesh;
};

static_assert(std::is_same_v<ARegistryProbe::Super, AActor>);
static_assert(std::is_same_v<APawn::Super, AActor>);

TEST(ClassRegistry, ClassesAreFoundByScriptPath)
{
	UClass* Class = UClass::FindByPath(TEXT("/Script/TervalonEngineTests.RegistryProbe"));
	ASSERT_EQ(ARegistryProbe::StaticClass(), Class);
	EXPECT_EQ("/Script/TervalonEngineTests.RegistryProbe", ToUtf8(Class->GetPathName()));
	EXPECT_TRUE(Class->IsChildOf(AActor::StaticClass()));
	EXPECT_FALSE(Class->IsChildOf(APawn::StaticClass()));
	EXPECT_EQ(Class, UClass::FindByPath(TEXT("/Script/ElsewhereNow.RegistryProbe"))) << "a unique name still finds its class";
	EXPECT_EQ(nullptr, UClass::FindByPath(TEXT("/Script/TervalonEngineTests.NoSuchClass")));
	EXPECT_EQ(AGameModeBase::StaticClass(), UClass::FindByPath(TEXT("/Script/Engine.GameModeBase")));
}

TEST(ObjectLifetime, CastsCheckTheClassAndDestroyedObjectsReadInvalid)
{
	UWorld World;
	ARegistryProbe* Probe = World.SpawnActor<ARegistryProbe>(ARegistryProbe::StaticClass());
	ASSERT_TRUE(Probe);
	AActor* AsActor = Probe;
	EXPECT_EQ(Probe, Cast<ARegistryProbe>(AsActor));
	EXPECT_EQ(nullptr, Cast<APawn>(AsActor));
	// A bare nullptr has no class for Cast to deduce its source type from, hence the static_cast.
	EXPECT_EQ(nullptr, Cast<APawn>(static_cast<AActor*>(nullptr)));
	// The mesh is found through a base of its class, so the search must accept derived components.
	EXPECT_EQ(Probe->Mesh.Get(), Probe->FindComponentByClass<UPrimitiveComponent>());
	EXPECT_EQ(nullptr, Probe->FindComponentByClass<UCameraComponent>());
	EXPECT_EQ(FName(TEXT("ProbeMesh")), Probe->Mesh->GetFName());

	TObjectPtr<UStaticMeshComponent> Held = Probe->Mesh;
	Probe->Mesh->DestroyComponent();
	EXPECT_FALSE(IsValid(Held)) << "dead at once";
	// Destroying makes the object invalid; the handle turns null only with this collection.
	World.CollectGarbage();
	EXPECT_EQ(nullptr, Held.Get()) << "and the pointer reads null once it is freed";
	EXPECT_FALSE(Held);

	TObjectPtr<ARegistryProbe> HeldActor = Probe;
	EXPECT_TRUE(Probe->Destroy());
	World.CollectGarbage();
	EXPECT_EQ(nullptr, HeldActor.Get());
	EXPECT_TRUE(World.GetActors().IsEmpty());
}
