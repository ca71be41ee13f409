#include "FramePacing.h"

#include <cmath>

FFramePacing ChooseFramePacing(const FFramePacingInputs& Inputs)
{
	using Tervalon::Platform::EVSync;
	if (Inputs.bFixedStep) return {EVSync::Off, 0.0};
	// A cap is held exactly by the schedule; vertical sync would round it to the display's rate.
	if (Inputs.MaxFps > 0.0f && std::isfinite(Inputs.MaxFps)) return {EVSync::Off, Inputs.MaxFps};
	// Adaptive sync lets a late frame tear instead of halving the rate; the platform falls back
	// to plain vertical sync where the driver lacks it.
	if (Inputs.bWindow && !Inputs.bVSyncRefused) return {EVSync::Adaptive, 0.0};
	return {EVSync::Off, UnsyncedPlayFps};
}

FFramePacing FFramePacer::Next(Tervalon::Platform::IPlatform& Platform, float MaxFps, bool bFixedStep)
{
	using Tervalon::Platform::EVSync;
	FFramePacingInputs Inputs{Platform.HasDisplay(), bRefused, MaxFps, bFixedStep};
	const FFramePacing Pacing = ChooseFramePacing(Inputs);
	if (Pacing.VSync == Asked) return Pacing;
	Asked = Pacing.VSync;
	if (Platform.SetVSync(Pacing.VSync) != EVSync::Off || Pacing.VSync == EVSync::Off) return Pacing;
	Asked = EVSync::Off;
	bRefused = bRefusalNew = Inputs.bVSyncRefused = true;
	return ChooseFramePacing(Inputs);
}

bool FFramePacer::TakeRefusal()
{
	const bool bNew = bRefusalNew;
	bRefusalNew = false;
	return bNew;
}
