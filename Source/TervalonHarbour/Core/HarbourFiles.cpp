/*
 * Writes and reads small files as a whole. A write goes to a new temp file, is flushed and closed,
 * and only then renamed over the target, so the old content stays in place until the new is
 * complete. A read opens the file once, checks that descriptor and then collects the bytes up to a
 * limit. The public functions wrap these steps and turn an exception into a failure result.
 */
#include "HarbourFiles.h"

#include "HarbourDescriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Tervalon::Harbour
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

bool TempIsFree(const fs::path& temp)
{
	// Not following a link: a dangling link in temp's place is not free either.
	std::error_code error;
	return fs::symlink_status(temp, error).type() == fs::file_type::not_found;
}

bool WriteDurably(const fs::path& temp, std::string_view bytes)
{
	// O_EXCL makes the open fail if something has appeared at temp since TempIsFree looked, so an
	// existing file is not overwritten.
	HarbourDescriptor out(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
	if (!out.IsOpen())
	{
		return false;
	}
	const bool written = WriteAll(out.Get(), bytes) && ::fsync(out.Get()) == 0;
	// Runs after a failed write too, so the descriptor is released before temp is removed.
	const bool closed = out.Close();
	if (!written || !closed)
	{
		std::error_code ignored;
		fs::remove(temp, ignored);
		return false;
	}
	return true;
}

bool ReplaceFile(const fs::path& file, const fs::path& temp, std::string_view bytes)
{
	// A rename cannot cross file systems, so temp has to be a sibling of file.
	if (file == temp || file.parent_path() != temp.parent_path())
	{
		return false;
	}
	std::error_code error;
	if (!file.parent_path().empty())
	{
		fs::create_directories(file.parent_path(), error);
		if (error)
		{
			return false;
		}
	}
	if (!TempIsFree(temp) || !WriteDurably(temp, bytes))
	{
		return false;
	}
	fs::rename(temp, file, error);
	if (error)
	{
		std::error_code ignored;
		fs::remove(temp, ignored);
		return false;
	}
	return true;
}

HarbourRead ReadBounded(const fs::path& file, std::size_t maxBytes, std::string& out)
{
	HarbourDescriptor in(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
	if (!in.IsOpen())
	{
		return errno == ENOENT ? HarbourRead::Missing : HarbourRead::Unusable;
	}
	struct stat info{};
	// Asking the open descriptor instead of the path ensures that the file checked is the file
	// read.
	if (::fstat(in.Get(), &info) != 0 || !S_ISREG(info.st_mode))
	{
		return HarbourRead::Unusable;
	}
	char buffer[4096];
	while (true)
	{
		// One byte past the limit is enough to tell an oversized file.
		const std::size_t room = maxBytes - out.size();
		// With maxBytes 10 and nothing read yet, room is 10 and want is 11; if 11 bytes arrive,
		// got exceeds room and the file is refused.
		const std::size_t want = room < sizeof buffer ? room + 1 : sizeof buffer;
		const ssize_t got = ::read(in.Get(), buffer, want);
		if (got < 0 && errno == EINTR)
		{
			continue;
		}
		if (got < 0)
		{
			return HarbourRead::Unusable;
		}
		if (got == 0)
		{
			return HarbourRead::Read;
		}
		if (static_cast<std::size_t>(got) > room)
		{
			return HarbourRead::Unusable;
		}
		out.append(buffer, static_cast<std::size_t>(got));
	}
}
} // namespace

std::uint32_t HarbourCrc32(std::string_view bytes)
{
	std::uint32_t crc = 0xFFFFFFFFu;
	for (const char c : bytes)
	{
		crc ^= static_cast<unsigned char>(c);
		for (int bit = 0; bit < 8; ++bit)
		{
			crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
		}
	}
	return ~crc;
}

bool WriteHarbourFile(const fs::path& file, const fs::path& temp, std::string_view bytes)
{
	try
	{
		return ReplaceFile(file, temp, bytes);
	}
	catch (...)
	{
		return false;
	}
}

HarbourRead ReadHarbourFile(const fs::path& file, std::size_t maxBytes, std::string& out)
{
	out.clear();
	HarbourRead result = HarbourRead::Unusable;
	try
	{
		result = ReadBounded(file, maxBytes, out);
	}
	catch (...)
	{
		result = HarbourRead::Unusable;
	}
	// A read that failed or ran over the limit may already have appended some blocks.
	if (result != HarbourRead::Read)
	{
		out.clear();
	}
	return result;
}
} // namespace Tervalon::Harbour
