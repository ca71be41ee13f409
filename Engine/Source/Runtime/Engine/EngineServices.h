// What the running engine lends to the runtime: the last composed frame and whether it runs
// headless. The launcher fills these in.
#pragma once

#include "CoreMinimal.h"
#include "PlatformInterface.h"

#include <functional>

namespace TervalonEngineServices
{
void SetFrameReader(std::function<bool(Tervalon::Platform::FImage&)> Reader);
// The last composed frame (scene and HUD); false when there is none.
bool ReadLastFrame(Tervalon::Platform::FImage& Out);
void SetHeadless(bool bHeadless);
bool IsHeadless();
}
