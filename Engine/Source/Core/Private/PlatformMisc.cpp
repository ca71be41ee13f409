/*
 * Answers questions about the machine and the process: environment variables, processor, system
 * version and memory, along with a shared exit flag. The CPU brand and the memory constants are
 * read once and cached, while free memory is read on each call. An unforced RequestExit just
 * raises the flag, which running code must poll through IsRequestingExit.
 */
#include "GenericPlatform/GenericPlatformMisc.h"
#include "HAL/PlatformMemory.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/utsname.h>
#include <thread>
#include <unistd.h>

namespace
{
FString& TargetName()
{
	static FString Name;
	return Name;
}

// Atomic so that one thread can ask for the exit while another polls.
std::atomic<bool> GExitRequested{false};

FString CpuInfoField(const char* Field)
{
	std::ifstream Info("/proc/cpuinfo");
	std::string Line;
	while (std::getline(Info, Line))
	{
		// Matches a prefix of the line, so pass enough of the field name to tell it from longer
		// ones. The first match wins, which on a multi-core machine is the first processor's
		// entry.
		if (Line.rfind(Field, 0) == 0)
		{
			const auto Colon = Line.find(':');
			if (Colon != std::string::npos) return FString(Line.substr(Colon + 1)).TrimStartAndEnd();
		}
	}
	return FString();
}
}

void FGenericPlatformMisc::SetUBTTargetName(const TCHAR* InTargetName)
{
	TargetName() = InTargetName ? InTargetName : TEXT("");
}

const TCHAR* FGenericPlatformMisc::GetUBTTargetName()
{
	// Points into the stored string, so the pointer is good until the next SetUBTTargetName.
	return *TargetName();
}

FString FGenericPlatformMisc::GetEnvironmentVariable(const TCHAR* VariableName)
{
	const char* Value = std::getenv(TCHAR_TO_UTF8(VariableName));
	return Value ? FString(Value) : FString();
}

void FGenericPlatformMisc::SetEnvironmentVar(const TCHAR* VariableName, const TCHAR* Value)
{
	// An empty or null value removes the variable. GetEnvironmentVariable returns an empty string
	// for a missing one, so callers see the two cases alike.
	if (Value && *Value) setenv(TCHAR_TO_UTF8(VariableName), TCHAR_TO_UTF8(Value), 1);
	else unsetenv(TCHAR_TO_UTF8(VariableName));
}

FString FGenericPlatformMisc::GetCPUBrand()
{
	static const FString Brand = [] {
		FString Name = CpuInfoField("model name");
		return Name.IsEmpty() ? FString(TEXT("Unknown CPU")) : Name;
	}();
	return Brand;
}

FString FGenericPlatformMisc::GetCPUVendor()
{
	return CpuInfoField("vendor_id");
}

FString FGenericPlatformMisc::GetPrimaryGPUBrand()
{
	return FString();
}

FString FGenericPlatformMisc::GetOSVersion()
{
	utsname Name{};
	return uname(&Name) == 0 ? FString(std::string(Name.sysname) + " " + Name.release) : FString(TEXT("Linux"));
}

int32 FGenericPlatformMisc::NumberOfCores()
{
	// hardware_concurrency may return 0 when the count is unknown; the result here is at least 1.
	return static_cast<int32>(std::max(1u, std::thread::hardware_concurrency()));
}

int32 FGenericPlatformMisc::NumberOfCoresIncludingHyperthreads()
{
	return NumberOfCores();
}

void TervalonClearExitRequest()
{
	// Nothing else here lowers the flag, so an exit request stands until this is called.
	GExitRequested = false;
}

void FGenericPlatformMisc::RequestExit(bool Force, const TCHAR* CallSite)
{
	// _Exit ends the process at once with status 0, running no destructors or atexit handlers.
	if (Force) std::_Exit(0);
	GExitRequested = true;
}

bool FGenericPlatformMisc::IsRequestingExit()
{
	return GExitRequested;
}

void FGenericPlatformMisc::LocalPrint(const TCHAR* Message)
{
	std::fputs(TCHAR_TO_UTF8(Message), stderr);
}

const FPlatformMemoryConstants& FPlatformMemory::GetConstants()
{
	static const FPlatformMemoryConstants Constants = [] {
		FPlatformMemoryConstants C;
		const long Pages = sysconf(_SC_PHYS_PAGES);
		const long PageSize = sysconf(_SC_PAGESIZE);
		// sysconf returns -1 on failure, so the size falls back to 4096 and the total below to 0.
		// The page size must be set first because the total is computed from it.
		C.PageSize = PageSize > 0 ? static_cast<uint64>(PageSize) : 4096;
		C.TotalPhysical = Pages > 0 ? static_cast<uint64>(Pages) * C.PageSize : 0;
		C.TotalVirtual = C.TotalPhysical;
		// Rounds up to whole gigabytes: a machine reporting 15.5 GB of usable memory gives 16.
		C.TotalPhysicalGB = static_cast<uint32>((C.TotalPhysical + (1ull << 30) - 1) >> 30);
		return C;
	}();
	return Constants;
}

FPlatformMemoryStats FPlatformMemory::GetStats()
{
	FPlatformMemoryStats Stats;
	// Copies the cached constants into the base part of Stats; the page size and total are needed
	// by the lines below.
	static_cast<FPlatformMemoryConstants&>(Stats) = GetConstants();
	const long Available = sysconf(_SC_AVPHYS_PAGES);
	Stats.AvailablePhysical = Available > 0 ? static_cast<uint64>(Available) * Stats.PageSize : 0;
	Stats.UsedPhysical = Stats.TotalPhysical - Stats.AvailablePhysical;
	return Stats;
}
