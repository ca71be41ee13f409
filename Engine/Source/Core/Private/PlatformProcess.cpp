/*
 * Answers questions about the running process (its id, its executable and the user's folders),
 * opens web addresses and sleeps. The paths are worked out together on first use and then served
 * from one cache. Opening an address checks it first, then hands it to an installed handler or,
 * without one, to the browser.
 */
#include "HAL/PlatformProcess.h"

#include "HAL/BrowserLaunch.h"
#include "Misc/Paths.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <unistd.h>

namespace
{
struct FProcessPaths
{
	FString Executable;
	FString Name;
	FString NameWithExtension;
	FString BaseDir;
	FString UserDir;
	FString HomeDir;
	FString TempDir;
};

const FProcessPaths& Paths()
{
	// Filled once, on the first call, and not changed afterwards, so the raw pointers the getters
	// return stay valid while the process runs. Later changes to HOME or TMPDIR have no effect.
	static const FProcessPaths Cached = [] {
		FProcessPaths P;
		std::error_code Error;
		const auto Exe = std::filesystem::read_symlink("/proc/self/exe", Error);
		P.Executable = Error ? FString() : FString(Exe.string());
		P.NameWithExtension = FPaths::GetCleanFilename(P.Executable);
		P.Name = FPaths::GetBaseFilename(P.Executable);
		P.BaseDir = FPaths::GetPath(P.Executable) + TEXT("/");
		const char* Home = std::getenv("HOME");
		// An unset and an empty variable both fall back to /tmp. A slash is added, so /srv/play
		// becomes /srv/play/.
		P.HomeDir = FString(Home && *Home ? Home : "/tmp") + TEXT("/");
		P.UserDir = P.HomeDir;
		const char* Temp = std::getenv("TMPDIR");
		P.TempDir = FString(Temp && *Temp ? Temp : "/tmp") + TEXT("/");
		return P;
	}();
	return Cached;
}

std::function<void(const FString&)>& UrlHandler()
{
	static std::function<void(const FString&)> Handler;
	return Handler;
}

}

uint32 FPlatformProcess::GetCurrentProcessId()
{
	return static_cast<uint32>(getpid());
}

const TCHAR* FPlatformProcess::ExecutablePath()
{
	return *Paths().Executable;
}

const TCHAR* FPlatformProcess::ExecutableName(bool bRemoveExtension)
{
	return bRemoveExtension ? *Paths().Name : *Paths().NameWithExtension;
}

const TCHAR* FPlatformProcess::BaseDir()
{
	return *Paths().BaseDir;
}

const TCHAR* FPlatformProcess::UserDir()
{
	return *Paths().UserDir;
}

const TCHAR* FPlatformProcess::UserHomeDir()
{
	return *Paths().HomeDir;
}

const TCHAR* FPlatformProcess::UserTempDir()
{
	return *Paths().TempDir;
}

void TervalonSetLaunchUrlHandler(std::function<void(const FString&)> Handler)
{
	UrlHandler() = std::move(Handler);
}

void FPlatformProcess::LaunchURL(const TCHAR* URL, const TCHAR* Parms, FString* Error)
{
	// Cleared first, so a non-empty Error after the call means this call failed.
	if (Error) Error->Empty();
	const FString Address(URL ? URL : TEXT(""));
	if (!CanLaunchURL(URL))
	{
		if (Error) *Error = TEXT("not a web address");
		return;
	}
	// An installed handler replaces the browser entirely, but sees just the addresses that passed
	// the check above.
	if (UrlHandler())
	{
		UrlHandler()(Address);
		return;
	}
	if (!TervalonBrowser::Open(ToUtf8(Address)) && Error) *Error = TEXT("xdg-open could not be started");
}

bool FPlatformProcess::CanLaunchURL(const TCHAR* URL)
{
	return URL && TervalonBrowser::IsOpenableAddress(ToUtf8(FString(URL)));
}

void FPlatformProcess::Sleep(float Seconds)
{
	if (Seconds <= 0.0f) return;
	timespec Wait{};
	Wait.tv_sec = static_cast<time_t>(Seconds);
	// The fraction left after the whole seconds: 1.25 gives 1 second and 250000000 nanoseconds.
	Wait.tv_nsec = static_cast<long>((Seconds - static_cast<float>(Wait.tv_sec)) * 1e9f);
	// When a signal cuts the sleep short, nanosleep stores the time left in Wait, so the loop
	// continues with the remainder instead of starting over.
	while (nanosleep(&Wait, &Wait) != 0 && errno == EINTR)
	{
	}
}
