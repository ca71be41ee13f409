#pragma once

#include "Components/SceneComponent.h"

UCLASS()
class UPrimitiveComponent : public USceneComponent
{
	TERVALON_ENGINE_BODY()

public:
	UPrimitiveComponent() = default;
	explicit UPrimitiveComponent(const FObjectInitializer&) {}

	void SetCollisionEnabled(ECollisionEnabled::Type NewType) { CollisionEnabled = NewType; }
	ECollisionEnabled::Type GetCollisionEnabled() const { return CollisionEnabled; }
	void SetCollisionProfileName(FName InCollisionProfileName, bool bUpdateOverlaps = true) {}
	void SetGenerateOverlapEvents(bool bInGenerateOverlapEvents) {}
	void SetCastShadow(bool NewCastShadow) { CastShadow = NewCastShadow; }
	void SetRenderCustomDepth(bool bValue) {}
	// True when the renderer drew it within Tolerance seconds of the world's time.
	bool WasRecentlyRendered(float Tolerance = 0.2f) const;
	// Set by the renderer pass each frame the component is in view.
	void MarkRendered(double WorldSeconds) { LastRenderTime = WorldSeconds; }
	double GetLastRenderTime() const { return LastRenderTime; }

	uint8 CastShadow : 1 = true;
	uint8 bReceivesDecals : 1 = true;

private:
	ECollisionEnabled::Type CollisionEnabled = ECollisionEnabled::QueryAndPhysics;
	double LastRenderTime = -1000.0;
};
