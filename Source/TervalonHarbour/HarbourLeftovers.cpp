#include "HarbourLeftovers.h"

#include "TemporaryFiles.h"

#include <system_error>

void RemoveLeftoverSaves(const std::filesystem::path& SaveFolder)
{
	namespace fs = std::filesystem;
	using Tervalon::SafeFiles::RemoveLeftoverTemporaries;
	for (const char* Folder : {"", "HarbourRoutes", "HarbourOrders/Outbox", "CityPostcards"})
	{
		RemoveLeftoverTemporaries(SaveFolder / Folder);
	}
	// Each QA run has a folder of its own; only the runs' folders are written, nothing below them.
	std::error_code Error;
	for (fs::directory_iterator Run(SaveFolder / "HarbourQA", Error), End; !Error && Run != End; Run.increment(Error))
	{
		std::error_code KindError;
		if (Run->is_directory(KindError) && !Run->is_symlink(KindError))
		{
			RemoveLeftoverTemporaries(Run->path());
		}
	}
}
