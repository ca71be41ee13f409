/*
 * Gives the core its checksum and one way each to replace and to read a small file. Writing checks
 * the two paths and the temp name before SafeFiles does the replacement, and an exception on the
 * way becomes false. Reading hands straight over to SafeFiles.
 */
#include "HarbourFiles.h"

#include "DurableReplace.h"

#include <system_error>

namespace Tervalon::Harbour
{
namespace
{
namespace fs = std::filesystem;

// The player's saves are nobody else's business.
constexpr mode_t SaveMode = 0600;

bool TempIsFree(const fs::path& temp)
{
	// Not following a link: a dangling link in temp's place is not free either.
	std::error_code error;
	// A lookup that fails for another reason, such as a folder without access, gives a different
	// type and so counts as not free.
	return fs::symlink_status(temp, error).type() == fs::file_type::not_found;
}

bool ReplaceFile(const fs::path& file, const fs::path& temp, std::string_view bytes)
{
	// Folders are compared as path text, so "saves/a" and "./saves/b" are refused.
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
	return TempIsFree(temp) && SafeFiles::ReplaceThrough(file, temp, bytes, SaveMode);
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

HarbourRead ReadHarbourFile(const fs::path& file, std::size_t maxBytes, std::string& out, HarbourLinks links)
{
	return SafeFiles::ReadBounded(file, maxBytes, out, links);
}
} // namespace Tervalon::Harbour
