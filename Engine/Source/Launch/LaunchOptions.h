// The engine's own switches, read and checked once at start.
#pragma once

#include "CoreMinimal.h"

#include <optional>
#include <string>

struct FLaunchOptions
{
	bool bNullRHI = false;
	bool bRenderOffscreen = false;
	int32 ResX = 1280;
	int32 ResY = 720;
	// Every frame's DeltaSeconds, and no sleeping.
	std::optional<double> FixedDeltaTime;
	std::optional<int64> ExitAfterFrames;
	FString InputScript;
	FString HudLog;
	FString Culture;
	FString SavedDir;
	FString ProjectDir;
};

// Reads the switches from a command line; false with a one-line Error for a malformed value.
bool ParseLaunchOptions(const TCHAR* CommandLine, FLaunchOptions& Out, std::string& Error);
