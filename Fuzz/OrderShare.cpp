// A share file another player put into the inbox. The reader never fails and never counts more
// than one share's largest count for the one peer unit it holds.
#include "FuzzCheck.h"
#include "FuzzFile.h"

#include "HarbourOrders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	using namespace Tervalon::Harbour;
	constexpr std::int64_t Period = 20000;
	constexpr std::uint64_t OwnUnit = 4711;
	constexpr std::uint64_t MaxCount = 100'000'000;
	const std::filesystem::path share = FuzzFile::Write(data, size, "Inbox/peer.json");
	const std::uint64_t counted = ReadPeerUnits(share.parent_path(), Period, OwnUnit);
	FUZZ_CHECK(counted <= MaxCount);
	return 0;
}
