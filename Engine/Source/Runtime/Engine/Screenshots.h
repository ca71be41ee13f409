// Completing the pending screenshot request after a frame is drawn.
#pragma once

#include "PlatformInterface.h"
#include "UnrealClient.h"

#include <functional>

namespace TervalonScreenshots
{
// PNG of an RGBA image (alpha dropped: screenshots are opaque), via a temporary file.
bool WritePng(const FString& Path, const Tervalon::Platform::FImage& Image);
// Writes the pending screenshot with the frame Capture gives (with or without the HUD), then
// clears the request whether or not that worked; true when nothing was pending or it worked.
bool CompletePending(const std::function<bool(bool bShowUI, Tervalon::Platform::FImage&)>& Capture);
}
