// The route file the route editor imports, through the same reader the game uses. A refused read
// leaves the route untouched; a read route keeps the route rule and writes back as text that
// reads to the same route.
#include "FuzzCheck.h"
#include "FuzzFile.h"

#include "HarbourRelief.h"
#include "HarbourReliefSave.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	using namespace Tervalon::Harbour;
	const std::vector<int> untouched{1, 0, 2, 0};
	std::vector<int> route = untouched;
	const bool read = LoadReliefRoute(FuzzFile::Write(data, size), route);
	// The text reader alone agrees with the file reader for every text the file can hold.
	std::vector<int> fromText = untouched;
	const bool parsed = ParseReliefRoute(std::string_view(reinterpret_cast<const char*>(data), size), fromText);
	FUZZ_CHECK(read == parsed && route == fromText);
	if (!read)
	{
		FUZZ_CHECK(route == untouched);
		return 0;
	}
	FUZZ_CHECK(KeepsRouteRule(route));
	const std::string text = WriteReliefRoute(route);
	std::vector<int> again;
	FUZZ_CHECK(ParseReliefRoute(text, again) && again == route);
	return 0;
}
