#include "BoundedRead.h"

#include "FileDescriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tervalon::SafeFiles
{
namespace
{
int OpenFlags(Links links)
{
	// Non-blocking, so a FIFO without a writer opens at once and is then refused as not regular.
	const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
	return links == Links::Refuse ? flags | O_NOFOLLOW : flags;
}

FileRead ReadOpen(int fd, std::size_t maxBytes, std::string& out)
{
	struct stat info{};
	// Checked on what was opened, so whatever a link points at is judged, not the link.
	if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
	{
		return FileRead::Unusable;
	}
	char buffer[4096];
	while (true)
	{
		// One byte past the limit is enough to tell an oversized file.
		const std::size_t room = maxBytes - out.size();
		const std::size_t want = room < sizeof buffer ? room + 1 : sizeof buffer;
		const ssize_t got = ::read(fd, buffer, want);
		if (got < 0 && errno == EINTR)
		{
			continue;
		}
		if (got < 0)
		{
			return FileRead::Unusable;
		}
		if (got == 0)
		{
			return FileRead::Read;
		}
		if (static_cast<std::size_t>(got) > room)
		{
			return FileRead::Unusable;
		}
		out.append(buffer, static_cast<std::size_t>(got));
	}
}
} // namespace

FileRead ReadBounded(const std::filesystem::path& file, std::size_t maxBytes, std::string& out, Links links)
{
	out.clear();
	FileRead result = FileRead::Unusable;
	try
	{
		FileDescriptor in(::open(file.c_str(), OpenFlags(links)));
		if (!in.IsOpen())
		{
			return errno == ENOENT ? FileRead::Missing : FileRead::Unusable;
		}
		result = ReadOpen(in.Get(), maxBytes, out);
	}
	catch (...)
	{
		result = FileRead::Unusable;
	}
	if (result != FileRead::Read)
	{
		out.clear();
	}
	return result;
}
} // namespace Tervalon::SafeFiles
