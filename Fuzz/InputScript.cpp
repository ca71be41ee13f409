// An input script as -InputScript= reads it. A refused script says why and leaves the script
// read before untouched; a read one holds only known keys and axis values from -1 to 1.
#include "FuzzCheck.h"
#include "FuzzFile.h"

#include "InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	const FString File(FuzzFile::Write(data, size, "input.txt").string());
	FInputScript Script;
	std::string Error;
	FUZZ_CHECK(Script.Parse("5 press W\n", Error));
	if (!Script.LoadFile(File, Error))
	{
		FUZZ_CHECK(!Error.empty());
		FUZZ_CHECK(Script.EventsFor(5).size() == 1 && Script.EventsFor(5)[0].Key == EKeys::W);
		FUZZ_CHECK(Script.EventsFor(6).size() == 1 && Script.EventsFor(6)[0].Action == FScriptedInput::EAction::Up);
		return 0;
	}
	// A short look at the first frames; a script may name frames far apart.
	for (int64 Frame = 0; Frame < 64; ++Frame)
	{
		for (const FScriptedInput& Input : Script.EventsFor(Frame))
		{
			FUZZ_CHECK(Input.Action == FScriptedInput::EAction::Quit || Input.Key != EKeys::Invalid);
			FUZZ_CHECK(Input.Value >= -1.0f && Input.Value <= 1.0f);
		}
	}
	return 0;
}
