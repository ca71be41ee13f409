#pragma once

#include "FileDescriptor.h"

namespace Tervalon::Harbour
{
// Owns one open file descriptor of the core's own file access.
using HarbourDescriptor = Tervalon::SafeFiles::FileDescriptor;
} // namespace Tervalon::Harbour
