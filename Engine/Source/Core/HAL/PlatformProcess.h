// The running process, and starting the browser.
#pragma once

#include "CoreMinimal.h"

#include <functional>

struct FPlatformProcess
{
	static uint32 GetCurrentProcessId();
	// Full path of the running executable (from /proc/self/exe).
	static const TCHAR* ExecutablePath();
	static const TCHAR* ExecutableName(bool bRemoveExtension = true);
	// The executable's folder, ending in '/'.
	static const TCHAR* BaseDir();
	static const TCHAR* UserDir();
	static const TCHAR* UserHomeDir();
	static const TCHAR* UserTempDir();
	// Spawns xdg-open with the address as one argument (never through a shell) and reaps it
	// when it exits, without waiting; headless runs only log it. Parms is ignored. Error
	// receives a message when nothing was started.
	static void LaunchURL(const TCHAR* URL, const TCHAR* Parms, FString* Error);
	// False for an empty address, one of several lines, or one beginning with '-' (which
	// xdg-open would take for an option): LaunchURL refuses those.
	static bool CanLaunchURL(const TCHAR* URL);
	static void Sleep(float Seconds);
	static void SleepNoStats(float Seconds) { Sleep(Seconds); }
};

// Replaces the browser launch (headless runs only record the address); empty restores it.
void TervalonSetLaunchUrlHandler(std::function<void(const FString&)> Handler);
using FGenericPlatformProcess = FPlatformProcess;
