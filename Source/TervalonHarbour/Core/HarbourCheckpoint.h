#pragma once

#include <filesystem>

namespace Tervalon::Harbour
{
// Writes the route checkpoint for stop 0 to 3 through WriteHarbourFile.
bool SaveCheckpoint(const std::filesystem::path& file, const std::filesystem::path& temp, int stop);

// 0 no file, 1 loaded (stop set), 2 present but unusable. stop is written only on 1.
// A link is followed (a dangling one is no file) and must lead to a regular file.
int LoadCheckpoint(const std::filesystem::path& file, int& stop);
} // namespace Tervalon::Harbour
