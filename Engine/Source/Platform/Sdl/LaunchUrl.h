#pragma once

#include <string>

namespace Tervalon::Platform
{
    // Hands the address to the desktop's opener (xdg-open) as one argument, never through
    // a shell, and does not wait for it. False when the opener cannot be started.
    bool OpenInBrowser(const std::string& url);
}
