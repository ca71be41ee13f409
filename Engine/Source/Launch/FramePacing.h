// How the frame loop waits between frames: on the display's vertical sync, on its own fixed
// schedule, or not at all. A pure choice, made again every frame, so a cap set at run time
// (the settings page's 40 Hz preset) takes effect on the next frame.
#pragma once

#include "PlatformInterface.h"

struct FFramePacingInputs
{
	// Frames reach a window on a display (not offscreen, not headless).
	bool bWindow = false;
	// The display offers no vertical sync at all (swap control refused by the driver).
	bool bVSyncRefused = false;
	// The engine's frame-rate cap (UEngine::GetMaxFPS); 0 or less means none.
	float MaxFps = 0.0f;
	// -FixedDeltaTime: tests and measurements want every frame as fast as it can be made.
	bool bFixedStep = false;
};

struct FFramePacing
{
	// What Present should wait for.
	Tervalon::Platform::EVSync VSync = Tervalon::Platform::EVSync::Off;
	// The rate of the loop's own sleep schedule; 0 means the loop never sleeps.
	double ScheduleFps = 0.0;

	bool operator==(const FFramePacing&) const = default;
};

// Without a display to wait for, frames are paced to this rate rather than run flat out.
inline constexpr double UnsyncedPlayFps = 60.0;

FFramePacing ChooseFramePacing(const FFramePacingInputs& Inputs);

// Follows the choice frame by frame: asks the platform for vertical sync only when the choice
// changes, and once a display has refused it, paces on the schedule from then on.
class FFramePacer
{
public:
	// The pacing for the frame now ending.
	FFramePacing Next(Tervalon::Platform::IPlatform& Platform, float MaxFps, bool bFixedStep);
	// The display refused vertical sync the first time since the last call (to report it once).
	bool TakeRefusal();
	void Reset() { *this = FFramePacer(); }

private:
	Tervalon::Platform::EVSync Asked = Tervalon::Platform::EVSync::Off;
	bool bRefused = false;
	bool bRefusalNew = false;
};
