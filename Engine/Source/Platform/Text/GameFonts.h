#pragma once

#include "Text/FontStack.h"

namespace Tervalon::Platform
{
    // The one font stack of the process, loaded on first use from the system fonts. The
    // renderer draws with it and headless runs measure with it, so both agree.
    const FontStack& GameFonts();
}
