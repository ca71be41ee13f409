/*
 * Turns a route stop into a ten-byte record on disk and back. Saving and loading share
 * CheckpointRecord: the loader takes the stop byte from the file, builds the record that stop
 * should have, and accepts the file only when all ten bytes agree. That one comparison covers tag,
 * version and checksum together.
 */
#include "HarbourCheckpoint.h"

#include "HarbourFiles.h"

#include <array>
#include <string>
#include <string_view>

namespace Tervalon::Harbour
{
namespace
{
constexpr std::size_t RecordSize = 10;
constexpr int LastStop = 3;

using Record = std::array<char, RecordSize>;

// "TVHC", version 1, the stop count, then the CRC-32 of those six bytes, least significant byte first.
Record CheckpointRecord(int stop)
{
	Record record{'T', 'V', 'H', 'C', 1, static_cast<char>(stop), 0, 0, 0, 0};
	const std::uint32_t crc = HarbourCrc32(std::string_view(record.data(), 6));
	for (std::size_t i = 0; i < 4; ++i)
	{
		record[6 + i] = static_cast<char>((crc >> (8 * i)) & 0xFFu);
	}
	return record;
}
} // namespace

bool SaveCheckpoint(const std::filesystem::path& file, const std::filesystem::path& temp, int stop)
{
	if (stop < 0 || stop > LastStop)
	{
		return false;
	}
	const Record record = CheckpointRecord(stop);
	return WriteHarbourFile(file, temp, std::string_view(record.data(), record.size()));
}

int LoadCheckpoint(const std::filesystem::path& file, int& stop)
{
	std::string bytes;
	switch (ReadHarbourFile(file, RecordSize, bytes, HarbourLinks::Follow))
	{
	case HarbourRead::Missing:
		return 0;
	case HarbourRead::Unusable:
		return 2;
	case HarbourRead::Read:
		break;
	}
	// The index 5 below needs the full length, so a shorter file stops here.
	if (bytes.size() != RecordSize)
	{
		return 2;
	}
	// Read as unsigned, a byte of 0xFF becomes 255 and fails the upper check; a signed char could
	// make it -1.
	const int saved = static_cast<unsigned char>(bytes[5]);
	if (saved > LastStop)
	{
		return 2;
	}
	const Record expected = CheckpointRecord(saved);
	if (std::string_view(bytes) != std::string_view(expected.data(), expected.size()))
	{
		return 2;
	}
	stop = saved;
	return 1;
}
} // namespace Tervalon::Harbour
