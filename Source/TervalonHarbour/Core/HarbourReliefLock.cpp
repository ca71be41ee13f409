/*
 * Takes and drops an exclusive flock on the lock file, creating the folder and the file when
 * absent. Acquire turns an exception from the path work into false, and Descriptor is set only
 * once the lock is granted.
 */
#include "HarbourReliefLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <system_error>

namespace Tervalon::Harbour
{
ReliefWriter::~ReliefWriter()
{
	Release();
}

bool ReliefWriter::Acquire(const std::filesystem::path& lockFile)
{
	if (Held())
	{
		return true;
	}
	try
	{
		return Lock(lockFile);
	}
	catch (...)
	{
		return false;
	}
}

bool ReliefWriter::Lock(const std::filesystem::path& lockFile)
{
	std::error_code error;
	const std::filesystem::path folder = lockFile.parent_path();
	if (!folder.empty())
	{
		std::filesystem::create_directories(folder, error);
		if (error)
		{
			return false;
		}
	}
	const int descriptor = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
	if (descriptor < 0)
	{
		return false;
	}
	// LOCK_NB makes a lock held through another descriptor fail at once instead of stalling the
	// caller.
	if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0)
	{
		::close(descriptor);
		return false;
	}
	Descriptor = descriptor;
	return true;
}

void ReliefWriter::Release()
{
	if (Held())
	{
		::close(Descriptor);
		Descriptor = -1;
	}
}
} // namespace Tervalon::Harbour
