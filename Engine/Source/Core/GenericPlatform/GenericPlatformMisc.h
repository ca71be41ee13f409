// Platform facts and services: environment, processor, exit requests, the build target name.
#pragma once

#include "CoreMinimal.h"

struct FGenericPlatformMisc
{
	static void SetUBTTargetName(const TCHAR* TargetName);
	static const TCHAR* GetUBTTargetName();
	// Empty when the variable is unset.
	static FString GetEnvironmentVariable(const TCHAR* VariableName);
	static void SetEnvironmentVar(const TCHAR* VariableName, const TCHAR* Value);
	// "model name" of /proc/cpuinfo, trimmed.
	static FString GetCPUBrand();
	static FString GetCPUVendor();
	static FString GetPrimaryGPUBrand();
	static FString GetOSVersion();
	static int32 NumberOfCores();
	static int32 NumberOfCoresIncludingHyperthreads();
	// Asks the engine to end the frame loop (Force: immediately, without EndPlay).
	static void RequestExit(bool Force, const TCHAR* CallSite = nullptr);
	static bool IsRequestingExit();
	static const TCHAR* GetPlatformName() { return TEXT("Linux"); }
	static void LocalPrint(const TCHAR* Message);
};

// Forgets a RequestExit (the engine calls it when a new session starts).
void TervalonClearExitRequest();

struct FLinuxPlatformMisc : FGenericPlatformMisc
{
};

using FPlatformMisc = FLinuxPlatformMisc;
