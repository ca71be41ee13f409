// For readers that only take a path: the fuzz input written to a file in a private folder of this
// process (one folder for the whole run, removed at exit), so the real path-taking code is fuzzed.
#pragma once

#include "PrivateFolder.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace FuzzFile
{
inline const std::filesystem::path& Folder()
{
	static const PrivateFolder Private;
	if (!Private.IsMade())
	{
		std::abort();
	}
	return Private.Path();
}

// Replaces the file at Folder()/name with bytes and returns its path.
inline std::filesystem::path Write(std::string_view bytes, const std::filesystem::path& name = "input")
{
	const std::filesystem::path file = Folder() / name;
	std::error_code ignored;
	std::filesystem::create_directories(file.parent_path(), ignored);
	std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
	return file;
}

inline std::filesystem::path Write(const std::uint8_t* data, std::size_t size, const std::filesystem::path& name = "input")
{
	return Write(std::string_view(reinterpret_cast<const char*>(data), size), name);
}

inline std::string Read(const std::filesystem::path& file)
{
	std::ifstream in(file, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace FuzzFile
