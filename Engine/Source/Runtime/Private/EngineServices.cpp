/*
 * Holds two process-wide settings: the callback that supplies the last frame, and the headless
 * flag, which starts out true.
 */
#include "Engine/EngineServices.h"

namespace
{
std::function<bool(Tervalon::Platform::FImage&)> GFrameReader;
bool GHeadless = true;
}

void TervalonEngineServices::SetFrameReader(std::function<bool(Tervalon::Platform::FImage&)> Reader)
{
	GFrameReader = std::move(Reader);
}

bool TervalonEngineServices::ReadLastFrame(Tervalon::Platform::FImage& Out)
{
	// Without a reader this is false and Out stays untouched.
	return GFrameReader && GFrameReader(Out);
}

void TervalonEngineServices::SetHeadless(bool bHeadless)
{
	GHeadless = bHeadless;
}

bool TervalonEngineServices::IsHeadless()
{
	return GHeadless;
}
