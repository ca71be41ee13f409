#include "CoreTempFolder.h"
#include "HarbourReliefLock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <type_traits>

using Tervalon::Harbour::ReliefWriter;

// A copy would close the same descriptor twice and drop the lock early.
static_assert(!std::is_copy_constructible_v<ReliefWriter> && !std::is_copy_assignable_v<ReliefWriter>);

namespace
{
class ReliefLockTest : public CoreTempFolder
{
protected:
	std::filesystem::path LockFile() const { return In("SaveGames") / "HarbourRelief.sav.lock"; }
};

// A second game window: a child process that takes the lock, reports
// whether it got it, and keeps it until told to go. It then ends without
// releasing, as a crashed window would.
class OtherWindow
{
public:
	explicit OtherWindow(const std::filesystem::path& lockFile)
	{
		if (::pipe(Report) != 0 || ::pipe(Go) != 0)
		{
			return;
		}
		Child = ::fork();
		if (Child == 0)
		{
			ReliefWriter writer;
			const char held = writer.Acquire(lockFile) ? '1' : '0';
			char ignored = 0;
			const bool talked = ::write(Report[1], &held, 1) == 1 && ::read(Go[0], &ignored, 1) >= 0;
			::_exit(talked ? 0 : 1);
		}
	}

	bool Holds()
	{
		char held = 0;
		return Child > 0 && ::read(Report[0], &held, 1) == 1 && held == '1';
	}

	bool Ends()
	{
		const char go = 'g';
		int status = 0;
		const bool ended = ::write(Go[1], &go, 1) == 1 && ::waitpid(Child, &status, 0) == Child;
		Child = -1;
		return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
	}

	// Closing the pipes lets a child that was never told to go end as well.
	~OtherWindow()
	{
		for (const int descriptor : {Report[0], Report[1], Go[0], Go[1]})
		{
			if (descriptor >= 0)
			{
				::close(descriptor);
			}
		}
		if (Child > 0)
		{
			::waitpid(Child, nullptr, 0);
		}
	}

private:
	int Report[2] = {-1, -1};
	int Go[2] = {-1, -1};
	pid_t Child = -1;
};
} // namespace

TEST_F(ReliefLockTest, AcquireCreatesTheFolderAndAnEmptyPrivateLockFile)
{
	ReliefWriter writer;
	EXPECT_FALSE(writer.Held());
	ASSERT_TRUE(writer.Acquire(LockFile()));
	EXPECT_TRUE(writer.Held());
	EXPECT_EQ(std::filesystem::file_size(LockFile()), 0u);
	struct stat status
	{
	};
	ASSERT_EQ(::stat(LockFile().c_str(), &status), 0);
	EXPECT_EQ(status.st_mode & 0777, 0600u);
	// A game that starts a helper program must not hand it the lock.
	EXPECT_TRUE(::fcntl(writer.HeldDescriptor(), F_GETFD) & FD_CLOEXEC);

	writer.Release();
	EXPECT_FALSE(writer.Held());
	EXPECT_EQ(writer.HeldDescriptor(), -1);
	EXPECT_TRUE(std::filesystem::exists(LockFile()));
}

TEST_F(ReliefLockTest, AcquiringAgainKeepsTheOneLock)
{
	ReliefWriter writer;
	ASSERT_TRUE(writer.Acquire(LockFile()));
	const int descriptor = writer.HeldDescriptor();
	EXPECT_TRUE(writer.Acquire(In("elsewhere.lock")));
	EXPECT_EQ(writer.HeldDescriptor(), descriptor);
	EXPECT_FALSE(std::filesystem::exists(In("elsewhere.lock")));
}

TEST_F(ReliefLockTest, SecondWriterIsRefusedUntilTheFirstLetsGo)
{
	ReliefWriter second;
	{
		ReliefWriter first;
		ASSERT_TRUE(first.Acquire(LockFile()));
		EXPECT_FALSE(second.Acquire(LockFile()));
		EXPECT_FALSE(second.Held());
		first.Release();
		first.Release();
		ASSERT_TRUE(second.Acquire(LockFile()));
		second.Release();
		ASSERT_TRUE(first.Acquire(LockFile()));
	}
	// The first writer's end gave the lock up.
	EXPECT_TRUE(second.Acquire(LockFile()));
}

TEST_F(ReliefLockTest, LockHeldByAnotherProcessIsRefusedAtOnce)
{
	ReliefWriter writer;
	{
		OtherWindow other(LockFile());
		ASSERT_TRUE(other.Holds());
		EXPECT_FALSE(writer.Acquire(LockFile()));
		EXPECT_FALSE(writer.Held());
		ASSERT_TRUE(other.Ends());
	}
	// The other window ended without releasing; the system freed the lock.
	EXPECT_TRUE(writer.Acquire(LockFile()));

	OtherWindow late(LockFile());
	EXPECT_FALSE(late.Holds());
	EXPECT_TRUE(late.Ends());
}

TEST_F(ReliefLockTest, LockFileThatCannotBeMadeIsRefused)
{
	Put(In("file"), "not a folder");
	ReliefWriter writer;
	EXPECT_FALSE(writer.Acquire(In("file") / "HarbourRelief.sav.lock"));
	EXPECT_FALSE(writer.Held());
	std::filesystem::create_directories(In("folder.lock"));
	EXPECT_FALSE(writer.Acquire(In("folder.lock")));
	EXPECT_FALSE(writer.Held());
}
