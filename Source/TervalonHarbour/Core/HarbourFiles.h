#pragma once

#include "BoundedRead.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Tervalon::Harbour
{
// Standard CRC-32 (the zlib, PNG and Ethernet checksum). Empty input gives 0.
std::uint32_t HarbourCrc32(std::string_view bytes);

// Replaces file with bytes by writing temp beside it (private to the player, 0600), flushing
// it to disk, renaming it onto file and flushing the folder. temp must differ from file, lie
// in the same folder and not exist yet. True when file now holds exactly bytes, durably; on
// a failure before the rename the target keeps its old content and temp is gone again.
// A link at file is replaced by the new file; whatever it pointed at is left as it was.
bool WriteHarbourFile(const std::filesystem::path& file, const std::filesystem::path& temp, std::string_view bytes);

using HarbourRead = Tervalon::SafeFiles::FileRead;
using HarbourLinks = Tervalon::SafeFiles::Links;

// Reads a small file whole, following links or not as the caller says. Never blocks on a
// FIFO or device (behind a link or not) and reads at most one byte past maxBytes.
// out is cleared unless the result is Read.
HarbourRead ReadHarbourFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& out,
							HarbourLinks links);
} // namespace Tervalon::Harbour
