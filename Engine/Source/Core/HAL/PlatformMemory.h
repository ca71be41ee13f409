/*
 * Memory figures for the machine: the constants are a base struct, so one stats snapshot carries
 * them together with the available and used amounts.
 */
#pragma once

#include "CoreMinimal.h"

struct FPlatformMemoryConstants
{
	uint64 TotalPhysical = 0;
	uint64 TotalVirtual = 0;
	uint64 PageSize = 0;
	uint32 TotalPhysicalGB = 0;
};

struct FPlatformMemoryStats : FPlatformMemoryConstants
{
	uint64 AvailablePhysical = 0;
	uint64 UsedPhysical = 0;
};

struct FPlatformMemory
{
	static const FPlatformMemoryConstants& GetConstants();
	static FPlatformMemoryStats GetStats();
};

using FGenericPlatformMemory = FPlatformMemory;
