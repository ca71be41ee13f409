#pragma once

#include <filesystem>
#include <string_view>
#include <sys/types.h>

namespace Tervalon::SafeFiles
{
// Replaces file with bytes so that a crash or power cut leaves either the old content or the
// new one whole: temp is created exclusively (an existing name, a link included, fails) with
// mode, locked while it is written, flushed to disk, renamed onto file, and then the folder
// is flushed so the rename itself survives. temp must be a sibling of file that does not
// exist yet. A link at file is replaced by the new file; its target is never written.
// True once the new content is durably at file. False when the temporary could not be
// written or renamed (the target keeps its old content, the temporary is gone again) or when
// the folder could not be flushed after the rename (the new content is in place but may not
// survive a power cut).
bool ReplaceThrough(const std::filesystem::path& file, const std::filesystem::path& temp, std::string_view bytes,
					mode_t mode);

// ReplaceThrough with a fresh temporary name beside file (TemporaryNameFor).
bool ReplaceDurably(const std::filesystem::path& file, std::string_view bytes, mode_t mode);
} // namespace Tervalon::SafeFiles
