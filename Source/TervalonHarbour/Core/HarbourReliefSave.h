#pragma once

#include "HarbourRelief.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Tervalon::Harbour
{
// Results of LoadRelief.
enum : int
{
	ReliefSaveMissing = 0,
	ReliefSaveLoaded = 1,
	ReliefSaveUnusable = 2,
};

// Writes relief to file through temp (see WriteHarbourFile). False, with
// nothing written, when the relief breaks an invariant or the write fails.
bool SaveRelief(const std::filesystem::path& file, const std::filesystem::path& temp, const Relief& relief);

// 0 no file, 1 read into relief, 2 present but unusable. relief is changed
// only on 1. A link is followed (a dangling one is no file); whatever it leads to
// must be a regular file, and a FIFO or device there never blocks.
int LoadRelief(const std::filesystem::path& file, Relief& relief);

// Reads route text such as "[0,1,2]". On false route is left as it was.
bool ParseReliefRoute(std::string_view text, std::vector<int>& route);

// Route text without spaces, or an empty text when the route breaks the rule.
std::string WriteReliefRoute(const std::vector<int>& route);

// Reads a route file (route text, at most 512 bytes), following a link as the
// relief save does, never blocking on a special file. On false route is unchanged.
bool LoadReliefRoute(const std::filesystem::path& file, std::vector<int>& route);
} // namespace Tervalon::Harbour
