#pragma once

#include "CommandOutput.h"
#include "PrivateFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

// A private folder under the system's temporary folder, removed afterwards.
class MovieTempFolder : public ::testing::Test
{
protected:
    void SetUp() override;
    std::string PathOf(const std::string& Name) const { return (Folder / Name).string(); }

    PrivateFolder Private;
    std::filesystem::path Folder;
};

// Quotes a path for the shell.
std::string ShellQuoted(const std::string& Text);

// What the process holds open right now.
size_t OpenDescriptorCount();
std::set<std::string> ThreadIds();
// Threads running now that were not among Before.
std::set<std::string> ThreadsStartedSince(const std::set<std::string>& Before);
// Starts and ends one thread, so that helper threads a runtime starts beside a process's first
// thread of its own (a sanitizer's, for one) are running before a test takes its baseline.
void StartRuntimeThreads();

// A frame where every pixel is Colour, written 0xBBGGRRAA (bytes in memory order).
std::vector<uint8_t> SolidFrame(int Width, int Height, uint32_t Colour);
