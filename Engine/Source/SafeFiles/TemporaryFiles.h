#pragma once

#include <filesystem>
#include <string_view>

namespace Tervalon::SafeFiles
{
// The one rule for the temporary files of the game and the engine: the target's full name,
// ".", 32 upper-case hexadecimal digits and ".tmp". The digits are random, so the name
// cannot be guessed ahead and a leftover from an earlier save is never reused.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& file);

// Whether a file name (without folder) follows that rule.
bool IsTemporaryName(std::string_view name);

// Removes the leftovers of writers that died mid-save from folder (not below it): regular
// files of this user whose names follow the rule and that no live writer holds locked.
// Links, folders and anything else are left alone. Returns how many were removed.
int RemoveLeftoverTemporaries(const std::filesystem::path& folder);
} // namespace Tervalon::SafeFiles
