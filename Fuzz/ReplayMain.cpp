// Runs a fuzz target's entry point once over every file of the folders (or files) it is given, so
// the normal build and suite replay the corpus without libFuzzer. A broken property aborts.
#include "FuzzFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace
{
std::vector<std::filesystem::path> InputsOf(const std::filesystem::path& given)
{
	std::error_code error;
	if (!std::filesystem::is_directory(given, error))
	{
		return {given};
	}
	std::vector<std::filesystem::path> files;
	for (const auto& entry : std::filesystem::directory_iterator(given, error))
	{
		if (entry.is_regular_file(error))
		{
			files.push_back(entry.path());
		}
	}
	std::sort(files.begin(), files.end());
	return files;
}

bool Replay(const std::filesystem::path& file)
{
	const std::optional<std::string> bytes = FuzzFile::ReadWhole(file);
	if (!bytes)
	{
		std::fprintf(stderr, "cannot read %s\n", file.c_str());
		return false;
	}
	LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
	return true;
}
} // namespace

int main(int argc, char** argv)
{
	std::size_t replayed = 0;
	for (int i = 1; i < argc; ++i)
	{
		for (const std::filesystem::path& file : InputsOf(argv[i]))
		{
			if (!Replay(file))
			{
				return 1;
			}
			++replayed;
		}
	}
	std::printf("replayed %zu inputs\n", replayed);
	// An empty corpus would make the replay prove nothing.
	return replayed > 0 ? 0 : 1;
}
