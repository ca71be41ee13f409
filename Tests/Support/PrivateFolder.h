#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// A folder of the test's own under the system's temporary folder (never that folder itself),
// removed with everything in it when the object goes.
class PrivateFolder
{
public:
    PrivateFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tervalon-test-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            Root = pattern;
    }
    ~PrivateFolder()
    {
        std::error_code ignored;
        if (!Root.empty())
            std::filesystem::remove_all(Root, ignored);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    bool IsMade() const { return !Root.empty(); }
    const std::filesystem::path& Path() const { return Root; }

private:
    std::filesystem::path Root;
};
