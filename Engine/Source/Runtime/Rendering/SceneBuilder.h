// Fills the platform's plain frame description from the world and the HUD's canvas.
#pragma once

#include "Engine/Canvas.h"
#include "Engine/World.h"
#include "PlatformInterface.h"

namespace TervalonRender
{
// The scene as the view camera sees it. Every mesh component in view is marked rendered at
// the world's time (so WasRecentlyRendered works headless too).
void BuildScene(const UWorld& World, FIntPoint ViewportSize, const Tervalon::Platform::FRenderEnvironment& Environment,
	Tervalon::Platform::FRenderScene& Out);
void BuildCanvas(const TArray<FCanvasDrawItem>& Items, FIntPoint ViewportSize, Tervalon::Platform::FCanvasFrame& Out);
}
