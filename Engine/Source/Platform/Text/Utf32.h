#pragma once

#include <string>
#include <string_view>

namespace Tervalon::Platform
{
    // Text arrives from the engine as UTF-16 and from tests and logs as UTF-8; the
    // font code works on code points. Malformed sequences become U+FFFD.
    std::u32string DecodeUtf8(std::string_view text);
    std::u32string DecodeUtf16(std::u16string_view text);
}
