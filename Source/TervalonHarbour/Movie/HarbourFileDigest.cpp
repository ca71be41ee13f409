#include "HarbourMovie.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <memory>

namespace
{
constexpr std::streamsize ReadChunk = 32768;

struct DigestContextFree
{
    void operator()(EVP_MD_CTX* Context) const { EVP_MD_CTX_free(Context); }
};
using DigestContext = std::unique_ptr<EVP_MD_CTX, DigestContextFree>;

void WriteHex(const std::array<unsigned char, 32>& Hash, char (&Digest)[65])
{
    static constexpr char HexDigits[] = "0123456789abcdef";
    for (size_t Index = 0; Index < Hash.size(); ++Index)
    {
        Digest[Index * 2] = HexDigits[Hash[Index] >> 4];
        Digest[Index * 2 + 1] = HexDigits[Hash[Index] & 0x0F];
    }
    Digest[64] = '\0';
}
}

// Reads 32 KiB at a time so the running executable (hundreds of megabytes)
// costs no more memory than a small file.
bool HarbourFileDigest(const char* Path, char (&Digest)[65])
{
    if (Path == nullptr)
        return false;
    std::ifstream Stream(Path, std::ios::in | std::ios::binary);
    if (!Stream)
        return false;

    DigestContext Context(EVP_MD_CTX_new());
    if (!Context || EVP_DigestInit_ex(Context.get(), EVP_sha256(), nullptr) != 1)
        return false;

    std::array<char, ReadChunk> Chunk;
    while (!Stream.fail() && !Stream.bad())
    {
        Stream.read(Chunk.data(), ReadChunk);
        if (EVP_DigestUpdate(Context.get(), Chunk.data(), static_cast<size_t>(Stream.gcount())) != 1)
            return false;
    }
    // A folder opens but fails its first read with the bad state set.
    if (!Stream.eof() || Stream.bad())
        return false;

    std::array<unsigned char, 32> Hash{};
    unsigned int HashLength = 0;
    if (EVP_DigestFinal_ex(Context.get(), Hash.data(), &HashLength) != 1 || HashLength != Hash.size())
        return false;
    WriteHex(Hash, Digest);
    return true;
}
