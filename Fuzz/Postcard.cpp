// The postcard check over any file the screenshot folder may hold. A file that passes stops
// passing when a byte is added after it or its last byte is cut off.
#include "FuzzCheck.h"
#include "FuzzFile.h"

#include "HarbourPostcard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	using namespace Tervalon::Harbour;
	const std::string_view bytes(reinterpret_cast<const char*>(data), size);
	if (!CompletePostcard(FuzzFile::Write(bytes, "postcard.png")))
	{
		return 0;
	}
	FUZZ_CHECK(!CompletePostcard(FuzzFile::Write(std::string(bytes) + '\0', "longer.png")));
	FUZZ_CHECK(!CompletePostcard(FuzzFile::Write(bytes.substr(0, size - 1), "shorter.png")));
	return 0;
}
