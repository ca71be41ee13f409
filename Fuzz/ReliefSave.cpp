// The relief save file of any version the game reads (TVHR1 to TVHR4). A refused read leaves the
// relief untouched; a read relief is valid, saves, loads back equal (load(save(x)) == x) and its
// save re-saves to the same bytes. Each input is read twice: as it is, and with its checksum line
// made right, so that the fuzzer reaches the field reader behind the checksum.
#include "FuzzCheck.h"
#include "FuzzFile.h"
#include "SavedRelief.h"

#include "ReliefFields.h"
#include "SampleReliefs.h"

#include "HarbourReliefSave.h"

namespace
{
using namespace Tervalon::Harbour;

// The first line with the checksum line that belongs to it; the bytes as they are without a line feed.
std::string Mended(std::string_view bytes)
{
	const std::size_t lineEnd = bytes.find('\n');
	if (lineEnd == std::string_view::npos)
	{
		return std::string(bytes);
	}
	return WithCrc(std::string(bytes.substr(0, lineEnd + 1)));
}

void CheckRead(std::string_view bytes)
{
	const Relief sentinel = Sentinel();
	Relief read = sentinel;
	const int result = LoadRelief(FuzzFile::Write(bytes), read);
	FUZZ_CHECK(result == ReliefSaveLoaded || result == ReliefSaveUnusable);
	if (result != ReliefSaveLoaded)
	{
		FUZZ_CHECK(ReliefFields(read) == ReliefFields(sentinel));
		return;
	}
	FUZZ_CHECK(Valid(read));
	const std::filesystem::path saved = FuzzFile::Folder() / "saved.sav";
	const std::string resaved = SavedRelief(read, saved);
	Relief again = sentinel;
	FUZZ_CHECK(LoadRelief(saved, again) == ReliefSaveLoaded);
	FUZZ_CHECK(ReliefFields(again) == ReliefFields(read));
	FUZZ_CHECK(SavedRelief(again, saved) == resaved);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	const std::string_view bytes(reinterpret_cast<const char*>(data), size);
	CheckRead(bytes);
	CheckRead(Mended(bytes));
	return 0;
}
