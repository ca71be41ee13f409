// The bytes the game's relief save writer writes for a relief, through a file at the given path.
#pragma once

#include "FuzzCheck.h"
#include "FuzzFile.h"

#include "HarbourReliefSave.h"

#include <filesystem>
#include <string>

inline std::string SavedRelief(const Tervalon::Harbour::Relief& relief, const std::filesystem::path& file)
{
	FUZZ_CHECK(Tervalon::Harbour::SaveRelief(file, file.string() + ".tmp", relief));
	return FuzzFile::Read(file);
}
