// For readers that only take a path: the fuzz input written to a file in a private folder of this
// process (one folder for the whole run, removed at exit), so the real path-taking code is fuzzed.
#pragma once

#include "PrivateFolder.h"

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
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

// Replaces file with bytes.
inline void WriteWhole(const std::filesystem::path& file, std::string_view bytes)
{
	std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The bytes of file; nothing when it cannot be opened.
inline std::optional<std::string> ReadWhole(const std::filesystem::path& file)
{
	std::ifstream in(file, std::ios::binary);
	if (!in)
	{
		return std::nullopt;
	}
	return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bytes of file, empty when it cannot be opened.
inline std::string Read(const std::filesystem::path& file)
{
	return ReadWhole(file).value_or(std::string());
}

// Replaces the file at Folder()/name with bytes and returns its path.
inline std::filesystem::path Write(std::string_view bytes, const std::filesystem::path& name = "input")
{
	const std::filesystem::path file = Folder() / name;
	std::error_code ignored;
	std::filesystem::create_directories(file.parent_path(), ignored);
	WriteWhole(file, bytes);
	return file;
}

inline std::filesystem::path Write(const std::uint8_t* data, std::size_t size, const std::filesystem::path& name = "input")
{
	return Write(std::string_view(reinterpret_cast<const char*>(data), size), name);
}
} // namespace FuzzFile
