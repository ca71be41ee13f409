/*
 * Names the temporaries that durable saves are written through, and sweeps up those that dead
 * writers left in a folder. Naming and recognising share one suffix, digit count and digit set, so
 * the two must change together. The sweep and a live writer settle who owns a file through flock
 * on it.
 */
#include "TemporaryFiles.h"

#include "FileDescriptor.h"

#include <cstdint>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Tervalon::SafeFiles
{
namespace
{
namespace fs = std::filesystem;

constexpr std::string_view Suffix = ".tmp";
constexpr std::size_t DigitCount = 32;
constexpr char Digits[] = "0123456789ABCDEF";

bool IsDigit(char c)
{
	return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

bool SameFile(const struct stat& a, const struct stat& b)
{
	return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes one leftover; the lock is taken first and the name checked again under it, so a
// writer that locks after us finds its file unlinked and gives up instead of renaming it.
bool RemoveIfUnowned(const fs::path& file)
{
	// O_NOFOLLOW makes a link fail to open, and O_NONBLOCK keeps a FIFO under this name from
	// hanging the sweep.
	FileDescriptor held(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
	struct stat opened{};
	if (!held.IsOpen() || ::fstat(held.Get(), &opened) != 0 || !S_ISREG(opened.st_mode)
		|| opened.st_uid != ::geteuid())
	{
		return false;
	}
	// The system drops a dead writer's lock, so one still held means a live writer.
	if (::flock(held.Get(), LOCK_EX | LOCK_NB) != 0)
	{
		return false;
	}
	struct stat named{};
	return ::lstat(file.c_str(), &named) == 0 && SameFile(opened, named) && ::unlink(file.c_str()) == 0;
}
} // namespace

fs::path TemporaryNameFor(const fs::path& file)
{
	std::random_device source;
	std::string name = file.filename().string() + ".";
	// Four random words give eight digits each, highest four bits first: 0x1234ABCD adds
	// "1234ABCD".
	for (std::size_t word = 0; word < DigitCount / 8; ++word)
	{
		const std::uint32_t bits = source();
		for (int shift = 28; shift >= 0; shift -= 4)
		{
			name += Digits[(bits >> shift) & 0xFu];
		}
	}
	name += Suffix;
	return file.parent_path() / name;
}

bool IsTemporaryName(std::string_view name)
{
	// At least 38 characters: one of the target's name, the dot, 32 digits and the suffix. This
	// also keeps the indexing below in range.
	if (name.size() < 1 + 1 + DigitCount + Suffix.size() || !name.ends_with(Suffix))
	{
		return false;
	}
	name.remove_suffix(Suffix.size());
	const std::string_view digits = name.substr(name.size() - DigitCount);
	for (const char c : digits)
	{
		if (!IsDigit(c))
		{
			return false;
		}
	}
	return name[name.size() - DigitCount - 1] == '.';
}

int RemoveLeftoverTemporaries(const fs::path& folder)
{
	int removed = 0;
	try
	{
		std::error_code error;
		for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
		{
			const fs::path& file = entry->path();
			if (IsTemporaryName(file.filename().string()) && RemoveIfUnowned(file))
			{
				++removed;
			}
		}
	}
	catch (...)
	{
	}
	return removed;
}
} // namespace Tervalon::SafeFiles
