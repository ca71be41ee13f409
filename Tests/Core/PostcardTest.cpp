/*
 * Builds small PNG files byte by byte and checks which of them CompletePostcard accepts as
 * finished. Chunk supplies the right length and checksum for whatever it is given, so a case can
 * break one rule and leave the rest intact. Postcard joins signature, header, text chunk, body and
 * end, and its two parameters let a case replace the header or the body.
 */
#include "HarbourPostcard.h"

#include "CoreTempFolder.h"
#include "HarbourFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <sys/stat.h>

using Tervalon::Harbour::CompletePostcard;

namespace fs = std::filesystem;

namespace
{
const std::string Signature("\x89PNG\r\n\x1a\n", 8);

// Highest byte first, as PNG stores its numbers: 1920 is 0x780 and becomes 00 00 07 80. The braces
// build the string from four characters, so zero bytes are kept.
std::string BigEndian(std::uint32_t value)
{
	return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
	        static_cast<char>(value)};
}

std::string Chunk(const std::string& type, const std::string& data)
{
	// The length counts the data alone, while the checksum covers type and data but not the
	// length.
	return BigEndian(static_cast<std::uint32_t>(data.size())) + type + data +
	       BigEndian(Tervalon::Harbour::HarbourCrc32(type + data));
}

std::string Header(std::uint32_t width, std::uint32_t height)
{
	// Width, height and five more bytes make the 13 that a header must have. The explicit 5 keeps
	// the zero bytes, which would otherwise end the literal.
	return BigEndian(width) + BigEndian(height) + std::string("\x08\x02\x00\x00\x00", 5);
}

const std::string End = Chunk("IEND", "");
const std::string Pixels = Chunk("IDAT", std::string("\x78\xda\x63\x50\x70\x48\x00\x00\x01\x44\x00\xc1", 12));

// A real 1 by 1 RGB image with a text chunk, so every file below is well over the size floor.
std::string Postcard(const std::string& header = Chunk("IHDR", Header(1, 1)), const std::string& body = Pixels)
{
	return Signature + header + Chunk("tEXt", "Title: Tervalon Harbour") + body + End;
}
} // namespace

class PostcardTest : public CoreTempFolder
{
protected:
	bool Check(const std::string& bytes)
	{
		Put(In("postcard.png"), bytes);
		return CompletePostcard(In("postcard.png"));
	}
};

TEST_F(PostcardTest, ACompletePngPasses)
{
	EXPECT_TRUE(Check(Postcard()));
	// The second IDAT holds plain text and the pixels do not fill 1920 by 1080, yet the file
	// passes: the chunk structure is judged, not the image inside.
	EXPECT_TRUE(Check(Postcard(Chunk("IHDR", Header(1920, 1080)), Pixels + Chunk("IDAT", "more") + Chunk("tIME", "1234567"))));
}

TEST_F(PostcardTest, ChunkChecksumsOtherThanTheEndAreNotChecked)
{
	std::string damaged = Pixels;
	// Flips one bit in the last checksum byte and leaves length, type and data as they were.
	damaged.back() = static_cast<char>(damaged.back() ^ 0x01);
	EXPECT_TRUE(Check(Postcard(Chunk("IHDR", Header(1, 1)), damaged)));
}

TEST_F(PostcardTest, AFileStillBeingWrittenIsRefused)
{
	const std::string whole = Postcard();
	// Tries each proper prefix, from the empty file to one that lacks just the last checksum byte.
	for (std::size_t size = 0; size < whole.size(); ++size)
	{
		ASSERT_FALSE(Check(whole.substr(0, size))) << size << " bytes";
	}
}

TEST_F(PostcardTest, BrokenStructureIsRefused)
{
	std::string badSignature = Postcard();
	badSignature[1] = 'p';
	std::string wrongEndCrc = Postcard();
	wrongEndCrc.back() = static_cast<char>(wrongEndCrc.back() ^ 0x01);
	// Chunk recomputes length and checksum for the altered header, so its size, 14 bytes here and
	// 12 below, is all that is wrong.
	std::string longHeader = Chunk("IHDR", Header(1, 1) + "x");
	std::string shortHeader = Chunk("IHDR", Header(1, 1).substr(0, 12));

	struct Case
	{
		const char* Name;
		std::string Bytes;
	};
	const Case cases[] = {
		{"a byte after the end", Postcard() + "\n"},
		{"wrong signature", badSignature},
		{"zero width", Postcard(Chunk("IHDR", Header(0, 1)))},
		{"zero height", Postcard(Chunk("IHDR", Header(1, 0)))},
		{"header of 12 bytes", Postcard(shortHeader)},
		{"header of 14 bytes", Postcard(longHeader)},
		{"header not first", Signature + Pixels + Chunk("IHDR", Header(1, 1)) + End},
		{"a second header", Postcard(Chunk("IHDR", Header(1, 1)), Pixels + Chunk("IHDR", Header(1, 1)))},
		{"only empty image data", Postcard(Chunk("IHDR", Header(1, 1)), Chunk("IDAT", ""))},
		{"no image data", Postcard(Chunk("IHDR", Header(1, 1)), Chunk("tEXt", "no pixels"))},
		{"image data in lower case", Postcard(Chunk("IHDR", Header(1, 1)), Chunk("idat", "pixels"))},
		{"end with data", Signature + Chunk("IHDR", Header(1, 1)) + Pixels + Chunk("IEND", "x")},
		{"end with a wrong checksum", wrongEndCrc},
		{"no end", Signature + Chunk("IHDR", Header(1, 1)) + Pixels + Chunk("tEXt", "Title: a long enough file")},
		{"end in lower case", Signature + Chunk("IHDR", Header(1, 1)) + Pixels + Chunk("iEND", "")},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.Name);
		EXPECT_FALSE(Check(c.Bytes));
	}
}

TEST_F(PostcardTest, ChunkLengthsPastTheEndAreRefused)
{
	// Lengths near 2^32 must not wrap around when the CRC's four bytes are added.
	for (const std::uint32_t length : {0x00001000u, 0x7FFFFFFFu, 0xFFFFFFF8u, 0xFFFFFFFCu, 0xFFFFFFFFu})
	{
		SCOPED_TRACE(length);
		// In 32 bits 0xFFFFFFFC + 4 would give 0, which seems to fit in the file. A valid end
		// chunk still follows, so looking at the last bytes alone would not reveal the false
		// length.
		const std::string liar = BigEndian(length) + "tEXt";
		EXPECT_FALSE(Check(Signature + Chunk("IHDR", Header(1, 1)) + Pixels + liar + End));
	}
}

TEST_F(PostcardTest, SomethingOtherThanAFileIsRefused)
{
	EXPECT_FALSE(CompletePostcard(In("missing.png")));
	fs::create_directory(In("folder.png"));
	EXPECT_FALSE(CompletePostcard(In("folder.png")));
	ASSERT_EQ(::mkfifo(In("fifo.png").c_str(), 0600), 0);
	EXPECT_FALSE(CompletePostcard(In("fifo.png")));
}
