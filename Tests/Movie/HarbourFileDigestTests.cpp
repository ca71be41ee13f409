/*
 * Checks the file digest against the sha256sum command on generated files in a temporary folder.
 * On success the caller's 65-byte buffer receives 64 digits and a terminator. On failure it must
 * stay as it was, which the tests detect by filling it with a marker first.
 */
#include "HarbourMovie.h"
#include "MovieTestSupport.h"

#include <cstring>
#include <fstream>
#include <random>

namespace
{
class HarbourFileDigestTest : public MovieTempFolder
{
protected:
    // Seeding with the size gives the same bytes on every run, so a mismatch can be repeated.
    std::string WriteFile(const std::string& Name, size_t Size)
    {
        std::mt19937 Random(static_cast<unsigned>(Size));
        std::string Bytes(Size, '\0');
        for (char& Byte : Bytes)
            Byte = static_cast<char>(Random());
        const std::string Path = PathOf(Name);
        std::ofstream(Path, std::ios::binary) << Bytes;
        return Path;
    }

    static std::string Sha256Sum(const std::string& Path)
    {
        // The command prints the digest first and the file name after it, so the first 64
        // characters are kept.
        return CommandOutput("sha256sum " + ShellQuoted(Path)).substr(0, 64);
    }

    static std::string Untouched() { return std::string(64, 'x'); }
};

// Around the 32 KiB read size: empty, one byte, one short of a read, exactly
// one read and one byte into the second.
TEST_F(HarbourFileDigestTest, MatchesSha256SumAroundTheReadSize)
{
    for (const size_t Size : {0u, 1u, 32767u, 32768u, 32769u, 100000u})
    {
        const std::string Path = WriteFile("file" + std::to_string(Size), Size);
        char Digest[65];
        // The marker also covers the last byte, so finding a zero there proves that the function
        // wrote it.
        std::memset(Digest, 'x', sizeof Digest);

        ASSERT_TRUE(HarbourFileDigest(Path.c_str(), Digest)) << Size;
        EXPECT_EQ(Digest[64], '\0') << Size;
        EXPECT_EQ(std::string(Digest), Sha256Sum(Path)) << Size;
    }
}

TEST_F(HarbourFileDigestTest, EmptyFileGivesTheDigestOfNoBytes)
{
    const std::string Path = WriteFile("empty", 0);
    char Digest[65];
    ASSERT_TRUE(HarbourFileDigest(Path.c_str(), Digest));
    EXPECT_STREQ(Digest, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST_F(HarbourFileDigestTest, UnreadablePathLeavesTheBufferUntouched)
{
    const std::string Missing = PathOf("missing");
    const std::string FolderPath = Folder.string();
    for (const char* Path : {Missing.c_str(), FolderPath.c_str(), static_cast<const char*>(nullptr)})
    {
        char Digest[65];
        std::memset(Digest, 'x', 64);
        // The test sets this terminator itself, because the refused call must not write one.
        Digest[64] = '\0';

        EXPECT_FALSE(HarbourFileDigest(Path, Digest)) << (Path ? Path : "null");
        EXPECT_EQ(std::string(Digest), Untouched()) << (Path ? Path : "null");
    }
}
}
