#pragma once

#include <string>
#include <string_view>

namespace Tervalon::Harbour
{
// The store page address for a numeric application id, or empty text when the
// id is missing, malformed or one of the placeholder ids.
std::string WishlistAddress(std::string_view id);
} // namespace Tervalon::Harbour
