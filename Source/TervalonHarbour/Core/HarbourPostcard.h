#pragma once

#include <filesystem>

namespace Tervalon::Harbour
{
// True when file holds a complete PNG stream: signature, a sound header, some
// image data and a final empty end chunk with nothing after it. Looks only at
// the chunk structure; a screenshot still being written is refused.
bool CompletePostcard(const std::filesystem::path& file);
} // namespace Tervalon::Harbour
