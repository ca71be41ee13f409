// The browser launch with a stand-in xdg-open first on the PATH: the address arrives as the
// opener's one argument, the opener is reaped once it exits, and an address the opener would
// read as one of its options never reaches it.
#include "HAL/PlatformProcess.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

namespace
{
// Children of this process, running or exited and not yet reaped (defunct).
int Children(bool bOnlyDefunct)
{
	int Count = 0;
	std::error_code Error;
	for (const auto& Entry : std::filesystem::directory_iterator("/proc", Error))
	{
		std::ifstream Stat(Entry.path() / "stat");
		std::string Line;
		if (!std::getline(Stat, Line) || Line.rfind(')') == std::string::npos) continue;
		// "pid (name) state ppid ...": the name may hold spaces, so read after its last ')'.
		char State = 0;
		long Parent = 0;
		if (std::sscanf(Line.c_str() + Line.rfind(')') + 1, " %c %ld", &State, &Parent) == 2 && Parent == getpid() && (!bOnlyDefunct || State == 'Z')) ++Count;
	}
	return Count;
}

// Polls until the condition holds, for at most ten seconds; false if it never did.
template <typename Condition>
bool Eventually(Condition Holds)
{
	const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
	while (!Holds())
	{
		if (std::chrono::steady_clock::now() > Deadline) return false;
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
	}
	return true;
}

class BrowserLaunch : public testing::Test
{
protected:
	void SetUp() override
	{
		Folder.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s|' \"$@\" >> \"" + Folder.Path("opened") + "\"\necho >> \"" + Folder.Path("opened") + "\"\n");
		std::filesystem::permissions(Folder.Path("bin/xdg-open"), std::filesystem::perms::owner_all);
		const char* Path = std::getenv("PATH");
		SavedPath = Path ? Path : "";
		setenv("PATH", (Folder.Path("bin") + ":" + SavedPath).c_str(), 1);
		TervalonSetLaunchUrlHandler(nullptr);
	}
	void TearDown() override { setenv("PATH", SavedPath.c_str(), 1); }

	// What the stand-in opener received: one line per start, arguments ended by '|'.
	std::string Opened() const { return Folder.Read("opened"); }

	FTestFolder Folder;
	std::string SavedPath;
};

TEST_F(BrowserLaunch, TheAddressIsTheOpenersOneArgumentAndTheOpenerIsReaped)
{
	FString Error;
	FPlatformProcess::LaunchURL(TEXT("https://store.steampowered.com/app/481/"), nullptr, &Error);
	EXPECT_TRUE(Error.IsEmpty()) << ToUtf8(Error);
	ASSERT_TRUE(Eventually([&] { return !Opened().empty(); })) << "the opener never ran";
	EXPECT_EQ("https://store.steampowered.com/app/481/|\n", Opened());
	// Once the opener has exited it must be gone, not left defunct.
	EXPECT_TRUE(Eventually([] { return Children(false) == 0; })) << Children(true) << " defunct child(ren) left";
}

TEST_F(BrowserLaunch, AnAddressTheOpenerWouldReadAsAnOptionNeverReachesIt)
{
	const TCHAR* Refused[] = {TEXT("-"), TEXT("--help"), TEXT("--manual"), TEXT("-x https://example.com/"), TEXT(""), TEXT("https://a/\n--help")};
	for (const TCHAR* Address : Refused)
	{
		FString Error;
		FPlatformProcess::LaunchURL(Address, nullptr, &Error);
		EXPECT_FALSE(Error.IsEmpty()) << ToUtf8(FString(Address));
		EXPECT_FALSE(FPlatformProcess::CanLaunchURL(Address)) << ToUtf8(FString(Address));
	}
	// An address that is fine goes through afterwards, and is all the opener ever saw.
	FPlatformProcess::LaunchURL(TEXT("https://example.com/-x"), nullptr, nullptr);
	ASSERT_TRUE(Eventually([&] { return !Opened().empty(); }));
	EXPECT_EQ("https://example.com/-x|\n", Opened());
}
}
