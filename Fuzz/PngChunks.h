// PNG chunks carry a CRC that a mutated input almost never gets right, so a decoder would refuse
// nearly everything at the first chunk. Mended() gives every whole chunk its correct CRC, so the
// fuzzer reaches the image decoding behind the checks.
#pragma once

#include "HarbourFiles.h"

#include <cstdint>
#include <string>

namespace PngChunks
{
inline std::uint32_t BigEndian(const std::string& bytes, std::size_t at)
{
	return (std::uint32_t(std::uint8_t(bytes[at])) << 24) | (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16)
		   | (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint32_t(std::uint8_t(bytes[at + 3]));
}

inline std::string Mended(std::string bytes)
{
	constexpr std::size_t Signature = 8;
	for (std::size_t at = Signature; at + 12 <= bytes.size();)
	{
		const std::uint64_t length = BigEndian(bytes, at);
		if (at + 12 + length > bytes.size())
		{
			break;
		}
		const std::uint32_t crc = Tervalon::Harbour::HarbourCrc32(std::string_view(bytes).substr(at + 4, 4 + length));
		const std::size_t crcAt = at + 8 + length;
		for (int i = 0; i < 4; ++i)
		{
			bytes[crcAt + i] = static_cast<char>(crc >> (24 - 8 * i));
		}
		at = crcAt + 4;
	}
	return bytes;
}
} // namespace PngChunks
