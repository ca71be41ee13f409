// The QA request file a test leaves in the save folder. A request names a run only when the file
// is exactly 32 hexadecimal digits, and then the run is those digits as written.
#include "FuzzCheck.h"
#include "FuzzFile.h"

#include "HarbourQaRequest.h"

#include <algorithm>
#include <cctype>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	const std::string_view bytes(reinterpret_cast<const char*>(data), size);
	const FString Run = ReadQaRequest(FString(FuzzFile::Write(bytes, "HarbourQA.request").string()));
	const bool bDigits = size == 32 && std::all_of(bytes.begin(), bytes.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
	FUZZ_CHECK(Run.IsEmpty() != bDigits);
	FUZZ_CHECK(Run.IsEmpty() || ToUtf8(Run) == bytes);
	return 0;
}
