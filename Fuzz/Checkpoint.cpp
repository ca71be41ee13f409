// The route checkpoint as the game reads it at start-up, from any bytes a player may leave there.
// A refused read leaves the stop untouched; a read checkpoint re-saves to exactly its bytes and
// reads back the same stop.
#include "FuzzCheck.h"
#include "FuzzFile.h"

#include "HarbourCheckpoint.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	using namespace Tervalon::Harbour;
	const std::filesystem::path input = FuzzFile::Write(data, size);
	constexpr int Untouched = -7;
	int stop = Untouched;
	const int result = LoadCheckpoint(input, stop);
	FUZZ_CHECK(result == 1 || result == 2);
	if (result != 1)
	{
		FUZZ_CHECK(stop == Untouched);
		return 0;
	}
	FUZZ_CHECK(stop >= 0 && stop <= 3);
	const std::filesystem::path saved = FuzzFile::Folder() / "saved.sav";
	FUZZ_CHECK(SaveCheckpoint(saved, FuzzFile::Folder() / "saved.sav.tmp", stop));
	FUZZ_CHECK(FuzzFile::Read(saved) == FuzzFile::Read(input));
	int again = Untouched;
	FUZZ_CHECK(LoadCheckpoint(saved, again) == 1 && again == stop);
	return 0;
}
