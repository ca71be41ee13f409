// Every PNG chunk ends in a CRC of its type and data; a file changed on purpose (or by a fuzzer)
// needs its CRCs made right again to reach the decoding behind the checks.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace PngChunks
{
constexpr std::size_t Signature = 8;

inline std::uint32_t BigEndian(const std::string& bytes, std::size_t at)
{
	return (std::uint32_t(std::uint8_t(bytes[at])) << 24) | (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16)
		   | (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint32_t(std::uint8_t(bytes[at + 3]));
}

// The chunk starting at offset at given its correct CRC; the chunk must lie wholly in file.
inline std::string WithChunkCrc(std::string file, std::size_t at)
{
	const std::uint32_t length = BigEndian(file, at);
	const std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(file.data() + at + 4), length + 4));
	for (int i = 0; i < 4; ++i)
	{
		file[at + 8 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
	}
	return file;
}

// Every whole chunk after the signature given its correct CRC, up to the first that runs past the end.
inline std::string WithAllChunkCrcs(std::string file)
{
	for (std::size_t at = Signature; at + 12 <= file.size();)
	{
		const std::uint64_t length = BigEndian(file, at);
		if (at + 12 + length > file.size())
		{
			break;
		}
		file = WithChunkCrc(std::move(file), at);
		at += 12 + length;
	}
	return file;
}
} // namespace PngChunks
