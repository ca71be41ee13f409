#include "DurableReplace.h"

#include "FileDescriptor.h"
#include "TemporaryFiles.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tervalon::SafeFiles
{
namespace
{
namespace fs = std::filesystem;

bool WriteAll(int fd, std::string_view bytes)
{
	while (!bytes.empty())
	{
		const ssize_t written = ::write(fd, bytes.data(), bytes.size());
		if (written < 0 && errno == EINTR)
		{
			continue;
		}
		if (written <= 0)
		{
			return false;
		}
		bytes.remove_prefix(static_cast<std::size_t>(written));
	}
	return true;
}

// The lock tells the start-up sweep that a live writer owns the temporary. The sweep may
// have removed it between creation and locking; then it is no longer ours to rename.
bool LockStillLinked(int fd)
{
	while (::flock(fd, LOCK_EX) != 0)
	{
		if (errno != EINTR)
		{
			return false;
		}
	}
	struct stat info{};
	return ::fstat(fd, &info) == 0 && info.st_nlink > 0;
}

bool SyncFolder(const fs::path& file)
{
	const fs::path parent = file.parent_path();
	FileDescriptor folder(::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
	if (!folder.IsOpen())
	{
		return false;
	}
	// A filesystem that cannot flush a folder says EINVAL; its renames are as durable as it gets.
	return ::fsync(folder.Get()) == 0 || errno == EINVAL;
}

bool Replace(const fs::path& file, const fs::path& temp, std::string_view bytes, mode_t mode)
{
	FileDescriptor out(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
	if (!out.IsOpen())
	{
		return false;
	}
	// The lock is held until after the rename, so the temporary is never unowned under its name.
	const bool renamed = LockStillLinked(out.Get()) && WriteAll(out.Get(), bytes) && ::fsync(out.Get()) == 0
		&& ::rename(temp.c_str(), file.c_str()) == 0;
	if (!renamed)
	{
		::unlink(temp.c_str());
		return false;
	}
	// fsync has reported any write error already; closing only drops the lock.
	out.Close();
	return SyncFolder(file);
}
} // namespace

bool ReplaceThrough(const fs::path& file, const fs::path& temp, std::string_view bytes, mode_t mode)
{
	try
	{
		return Replace(file, temp, bytes, mode);
	}
	catch (...)
	{
		return false;
	}
}

bool ReplaceDurably(const fs::path& file, std::string_view bytes, mode_t mode)
{
	try
	{
		return Replace(file, TemporaryNameFor(file), bytes, mode);
	}
	catch (...)
	{
		return false;
	}
}
} // namespace Tervalon::SafeFiles
