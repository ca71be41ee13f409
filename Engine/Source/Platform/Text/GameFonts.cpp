/*
 * Builds the shared font stack in a function-local static, so even concurrent first calls
 * construct it once.
 */
#include "Text/GameFonts.h"

namespace Tervalon::Platform
{
    const FontStack& GameFonts()
    {
        static const FontStack fonts(FontStack::LocateSystemFonts());
        return fonts;
    }
}
