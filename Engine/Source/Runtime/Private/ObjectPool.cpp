/*
 * Constructs objects by class and owns the ones that no actor owns. StaticConstructObject hands a
 * component to its actor and puts everything else in one shared pool. CollectGarbage later deletes
 * the pooled objects that are marked as garbage or have no references left.
 */
#include "UObject/ObjectPool.h"

#include "Components/ActorComponent.h"
#include "GameFramework/Actor.h"
#include "UObject/UObjectGlobals.h"

#include <memory>
#include <vector>

namespace
{
std::vector<std::unique_ptr<UObject>>& Pool()
{
	static std::vector<std::unique_ptr<UObject>> Objects;
	return Objects;
}
}

void TervalonObjects::AddCollectable(UObject* Object)
{
	// The pool takes ownership here, so an object must be added once only; two entries would both
	// delete it.
	if (Object) Pool().emplace_back(Object);
}

int32 TervalonObjects::CollectGarbage()
{
	auto& Objects = Pool();
	const auto Before = Objects.size();
	std::erase_if(Objects, [](const std::unique_ptr<UObject>& Object) {
		return Object->IsGarbage() || Object->GetObjectReferenceCount() <= 0;
	});
	return static_cast<int32>(Before - Objects.size());
}

int32 TervalonObjects::NumCollectables()
{
	return static_cast<int32>(Pool().size());
}

void TervalonObjects::FreeAllCollectables()
{
	Pool().clear();
}

UObject* StaticConstructObject(UClass* Class, UObject* Outer, FName Name)
{
	if (!Class) return nullptr;
	UObject* Object = Class->CreateInstance();
	if (!Object) return nullptr;
	// Named and given its outer before ownership is decided. With no name given, the class name is
	// used.
	Object->Rename(Name.IsNone() ? Class->GetFName() : Name, Outer);
	// A component made for an actor belongs to that actor; anything else is collectable.
	if (UActorComponent* Component = Cast<UActorComponent>(Object))
	{
		if (AActor* Owner = Cast<AActor>(Outer))
		{
			Owner->AddOwnedComponent(Component);
			return Object;
		}
	}
	TervalonObjects::AddCollectable(Object);
	return Object;
}
