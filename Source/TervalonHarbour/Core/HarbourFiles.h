#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Tervalon::Harbour
{
// Standard CRC-32 (the zlib, PNG and Ethernet checksum). Empty input gives 0.
std::uint32_t HarbourCrc32(std::string_view bytes);

// Replaces file with bytes by writing temp beside it, flushing it to disk and
// renaming it onto file. temp must differ from file, lie in the same folder and
// not exist yet. True when file now holds exactly bytes; on false the target
// keeps its old content and temp is gone again.
bool WriteHarbourFile(const std::filesystem::path& file, const std::filesystem::path& temp, std::string_view bytes);

enum class HarbourRead
{
	Missing,  // nothing at the path
	Read,     // a regular file of at most maxBytes, whole in out
	Unusable, // present but not a readable regular file, or longer than maxBytes
};

// Reads a small file the game wrote for itself. Never follows a symbolic link
// and never blocks on a FIFO or device. out is cleared unless the result is Read.
HarbourRead ReadHarbourFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& out);
} // namespace Tervalon::Harbour
