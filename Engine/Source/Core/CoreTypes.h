// Fixed-width integer names, the engine's character type and the TEXT macro.
#pragma once

#include <cstddef>
#include <cstdint>

using int8 = std::int8_t;
using int16 = std::int16_t;
using int32 = std::int32_t;
using int64 = std::int64_t;
using uint8 = std::uint8_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;
using uint64 = std::uint64_t;
using SIZE_T = std::size_t;
using SSIZE_T = std::ptrdiff_t;
using UPTRINT = std::uintptr_t;
using PTRINT = std::intptr_t;

// Engine text is UTF-16 throughout.
using TCHAR = char16_t;
using ANSICHAR = char;
using WIDECHAR = char16_t;
using UTF8CHAR = char8_t;
using UTF16CHAR = char16_t;
using UTF32CHAR = char32_t;

// Sets the basic vocabulary for engine code: fixed-width integers, UTF-16 text, the missing-index
// value and assertion macros. The type names are plain aliases, so int32 and std::int32_t are the
// same type. By default check and checkf vanish, while ensure and verify still run their
// expression.
#define TEXT_PASTE(x) u##x
// The extra step expands a macro argument before u is pasted on; pasting directly would join u to
// the macro's name.
#define TEXT(x) TEXT_PASTE(x)

#define INDEX_NONE (-1)

#ifndef check
// The expression is dropped unevaluated, so it must have no side effects that the program needs;
// verify is the form that keeps them.
#define check(expr) ((void)0)
#define checkf(expr, ...) ((void)0)
#define ensure(expr) (!!(expr))
#define verify(expr) ((void)(expr))
#endif

#define FORCEINLINE inline
// Works on true arrays only: TCHAR[16] gives 32 / 2 = 16, whereas a pointer would divide the
// pointer's size.
#define UE_ARRAY_COUNT(array) (sizeof(array) / sizeof((array)[0]))
#define ARRAY_COUNT(array) UE_ARRAY_COUNT(array)
