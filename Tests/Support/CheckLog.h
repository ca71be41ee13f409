// Whether the game's check log holds a line: a milestone word such as "ready" or "started".
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

inline bool CheckLogHolds(const std::filesystem::path& CheckLog, const std::string& Word)
{
	std::ifstream Stream(CheckLog);
	for (std::string Line; std::getline(Stream, Line);)
	{
		if (Line == Word)
		{
			return true;
		}
	}
	return false;
}
