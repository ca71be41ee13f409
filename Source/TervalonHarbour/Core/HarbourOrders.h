#pragma once

#include <cstdint>
#include <filesystem>

namespace Tervalon::Harbour
{
// Writes this profile's order share, "[1,period,unit,count]" and a line
// feed, through temp (see WriteHarbourFile). False, with nothing written,
// when a value is out of range, or when the write fails.
bool WriteOrderShare(const std::filesystem::path& file, const std::filesystem::path& temp, std::int64_t period,
					 std::uint64_t unit, std::int64_t count);

// Adds up, over the other units, the largest count each has shared for
// period in the ".json" files directly inside inbox. Files other players put
// there are read with care: links, folders, special files, oversized and
// malformed shares are left out. Never fails; an unreadable inbox gives what
// was summed before the trouble (0 when nothing).
std::uint64_t ReadPeerUnits(const std::filesystem::path& inbox, std::int64_t period, std::uint64_t ownUnit);
} // namespace Tervalon::Harbour
