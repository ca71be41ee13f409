/*
 * Gives tests shell quoting, solid-colour frames, a private folder, and snapshots of the process's
 * open descriptors and threads read from /proc. A caller takes one snapshot as a baseline, runs
 * its code, and compares a second with it.
 */
#include "MovieTestSupport.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

void MovieTempFolder::SetUp()
{
    ASSERT_TRUE(Private.IsMade());
    Folder = Private.Path();
}

std::string ShellQuoted(const std::string& Text)
{
    std::string Quoted = "'";
    // A quote inside the text closes the quoted run, adds an escaped quote and opens a new run, so
    // it's becomes 'it'\''s'.
    for (const char Character : Text)
        Quoted += Character == '\'' ? std::string("'\\''") : std::string(1, Character);
    return Quoted + "'";
}

namespace
{
std::set<std::string> EntriesIn(const char* Folder)
{
    std::set<std::string> Names;
    std::error_code Error;
    // With the error_code overloads a folder that cannot be read ends the loop instead of
    // throwing, and the names gathered so far are returned.
    for (std::filesystem::directory_iterator It(Folder, Error), End; !Error && It != End; It.increment(Error))
        Names.insert(It->path().filename().string());
    return Names;
}
}

size_t OpenDescriptorCount()
{
    // The listing holds a descriptor of its own while it runs, so only the difference between two
    // counts is meaningful.
    return EntriesIn("/proc/self/fd").size();
}

std::set<std::string> ThreadIds()
{
    return EntriesIn("/proc/self/task");
}

std::set<std::string> ThreadsStartedSince(const std::set<std::string>& Before)
{
    std::set<std::string> Started;
    for (const std::string& Id : ThreadIds())
        if (!Before.count(Id))
            Started.insert(Id);
    return Started;
}

void StartRuntimeThreads()
{
    std::thread([] {}).join();
}

std::vector<uint8_t> SolidFrame(int Width, int Height, uint32_t Colour)
{
    std::vector<uint8_t> Pixels(static_cast<size_t>(Width) * static_cast<size_t>(Height) * 4);
    // Shifts give the same order on any machine: 0x112233FF is stored as 11 22 33 FF.
    const uint8_t Bytes[4] = {static_cast<uint8_t>(Colour >> 24), static_cast<uint8_t>(Colour >> 16),
                              static_cast<uint8_t>(Colour >> 8), static_cast<uint8_t>(Colour)};
    for (size_t Offset = 0; Offset < Pixels.size(); Offset += 4)
        std::memcpy(&Pixels[Offset], Bytes, 4);
    return Pixels;
}
