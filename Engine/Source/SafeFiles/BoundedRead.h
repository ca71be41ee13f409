#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace Tervalon::SafeFiles
{
enum class FileRead
{
	Missing,  // nothing at the path (a dangling link counts as nothing when links are followed)
	Read,     // a regular file of at most maxBytes, whole in out
	Unusable, // present but not a readable regular file, or longer than maxBytes
};

enum class Links
{
	Follow, // the player's own files: a link to a good file reads as that file
	Refuse, // files strangers place: a link is never opened
};

// Reads a small file whole. Never blocks on a FIFO or device (even one behind a link) and
// never reads more than one byte past maxBytes. out is cleared unless the result is Read.
FileRead ReadBounded(const std::filesystem::path& file, std::size_t maxBytes, std::string& out, Links links);
} // namespace Tervalon::SafeFiles
