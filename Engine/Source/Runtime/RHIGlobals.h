// Facts about the graphics device, filled by the renderer when it starts ("NullRHI" headless).
#pragma once

#include "CoreMinimal.h"

struct FRHIGpuInfo
{
	FString AdapterName;
	FString AdapterInternalDriverVersion;
	FString AdapterUserDriverVersion;
	uint32 VendorId = 0;
	uint32 DeviceId = 0;
};

struct FRHIGlobals
{
	FRHIGpuInfo GpuInfo;
	bool IsRHIInitialized = false;
};

extern FRHIGlobals GRHIGlobals;

#define GRHIAdapterName GRHIGlobals.GpuInfo.AdapterName
#define GRHIVendorId GRHIGlobals.GpuInfo.VendorId
