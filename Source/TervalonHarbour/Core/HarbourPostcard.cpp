/*
 * Decides whether a screenshot file is a finished PNG by walking its chunks without decoding
 * pixels. CompletePostcard opens the file, notes its size, and passes one PngReader through the
 * signature, header and chunk checks in that order, each going on from the position where the one
 * before stopped. Chunk data is skipped, and the only CRC looked at is that of the end chunk.
 */
#include "HarbourPostcard.h"

#include "FileDescriptor.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace Tervalon::Harbour
{
namespace
{
constexpr std::uint64_t SmallestPostcard = 57;
constexpr std::string_view Signature("\x89PNG\r\n\x1a\n", 8);
// The end chunk has no data, so its CRC covers just the type and is the same four bytes in every
// PNG.
constexpr std::string_view EmptyEndCrc("\xAE\x42\x60\x82", 4);
constexpr std::uint64_t HeaderLength = 13;
constexpr std::uint64_t CrcSize = 4;
constexpr std::uint64_t ChunkFrame = 12; // length, type and CRC around the data

std::uint32_t BigEndian32(const unsigned char* bytes)
{
	return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
	       std::uint32_t{bytes[3]};
}

// Positions and lengths are 64-bit so that a chunk length near 2^32 cannot wrap.
class PngReader
{
public:
	PngReader(int fd, std::uint64_t size) : Fd(fd), Size(size) {}

	// Position grows only after a check against Remaining, so it never passes Size and this
	// subtraction cannot wrap.
	std::uint64_t Remaining() const { return Size - Position; }
	bool AtEnd() const { return Position == Size; }

	bool Read(void* into, std::uint64_t count)
	{
		if (count > Remaining())
		{
			return false;
		}
		auto* bytes = static_cast<unsigned char*>(into);
		std::uint64_t done = 0;
		while (done < count)
		{
			const ssize_t got = ::pread(Fd, bytes + done, count - done, static_cast<off_t>(Position + done));
			if (got < 0 && errno == EINTR)
			{
				continue;
			}
			// Zero means the file has become shorter than the size noted at opening.
			if (got <= 0)
			{
				return false;
			}
			done += static_cast<std::uint64_t>(got);
		}
		Position += count;
		return true;
	}

	bool Skip(std::uint64_t count)
	{
		if (count > Remaining())
		{
			return false;
		}
		Position += count;
		return true;
	}

	// Reads a chunk's length and type; its data and CRC must then fit in the file.
	bool ChunkStart(std::uint64_t& length, std::string_view& type)
	{
		if (Remaining() < ChunkFrame || !Read(Head.data(), Head.size()))
		{
			return false;
		}
		length = BigEndian32(Head.data());
		// This view points into Head, so it holds only until the next ChunkStart.
		type = std::string_view(reinterpret_cast<const char*>(Head.data() + 4), 4);
		return Remaining() >= length + CrcSize;
	}

private:
	int Fd;
	std::uint64_t Size;
	std::uint64_t Position = 0;
	std::array<unsigned char, 8> Head{};
};

bool HasSignature(PngReader& png)
{
	std::array<char, 8> bytes{};
	return png.Read(bytes.data(), bytes.size()) && std::string_view(bytes.data(), bytes.size()) == Signature;
}

bool HasImageHeader(PngReader& png)
{
	std::uint64_t length = 0;
	std::string_view type;
	if (!png.ChunkStart(length, type) || type != "IHDR" || length != HeaderLength)
	{
		return false;
	}
	std::array<unsigned char, 8> size{};
	if (!png.Read(size.data(), size.size()) || BigEndian32(size.data()) == 0 || BigEndian32(size.data() + 4) == 0)
	{
		return false;
	}
	// Width and height took 8 of the 13 header bytes; the other 5 and the 4 CRC bytes make 9 to
	// skip.
	return png.Skip(HeaderLength - size.size() + CrcSize);
}

bool EndsCleanly(PngReader& png, std::uint64_t length, bool hasImageData)
{
	std::array<char, 4> crc{};
	// AtEnd comes last because Position reaches the end only once the CRC has been read.
	return length == 0 && hasImageData && png.Read(crc.data(), crc.size()) &&
	       std::string_view(crc.data(), crc.size()) == EmptyEndCrc && png.AtEnd();
}

bool ChunksComplete(PngReader& png)
{
	bool hasImageData = false;
	// A pass that continues moves at least 12 bytes on, so the loop ends.
	while (true)
	{
		std::uint64_t length = 0;
		std::string_view type;
		if (!png.ChunkStart(length, type) || type == "IHDR")
		{
			return false;
		}
		if (type == "IEND")
		{
			return EndsCleanly(png, length, hasImageData);
		}
		if (!png.Skip(length + CrcSize))
		{
			return false;
		}
		// An empty IDAT chunk does not count as image data.
		hasImageData = hasImageData || (type == "IDAT" && length > 0);
	}
}

} // namespace

bool CompletePostcard(const std::filesystem::path& file)
{
	// Non-blocking, so that a FIFO in the postcard folder cannot hang the game.
	const SafeFiles::FileDescriptor in(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
	struct stat info{};
	// These checks use the open descriptor, so they describe the very file that is read even if
	// its name is given to another file meanwhile.
	if (!in.IsOpen() || ::fstat(in.Get(), &info) != 0 || !S_ISREG(info.st_mode))
	{
		return false;
	}
	const auto size = static_cast<std::uint64_t>(info.st_size);
	if (size < SmallestPostcard)
	{
		return false;
	}
	PngReader png(in.Get(), size);
	return HasSignature(png) && HasImageHeader(png) && ChunksComplete(png);
}
} // namespace Tervalon::Harbour
