// Conversions between engine text and UTF-8 / narrow text, as temporary buffers.
#pragma once

#include "Containers/UnrealString.h"

// Each class converts in its constructor and owns the result, so the pointer from Get() lasts as
// long as the object. FTCHARToUTF8 turns engine text into UTF-8 and FUTF8ToTCHAR does the reverse;
// the ANSI names are aliases of the same two. A null pointer passed without a count gives empty
// text.
class FTCHARToUTF8
{
public:
	explicit FTCHARToUTF8(const TCHAR* Text) : Buffer(TervalonToUtf8(Text ? std::u16string_view(Text) : std::u16string_view())) {}
	FTCHARToUTF8(const TCHAR* Text, int32 Count) : Buffer(TervalonToUtf8(std::u16string_view(Text, Count))) {}
	const ANSICHAR* Get() const { return Buffer.c_str(); }
	// Counts bytes, not characters: é is one TCHAR but 2 bytes here.
	int32 Length() const { return static_cast<int32>(Buffer.size()); }

private:
	std::string Buffer;
};

class FUTF8ToTCHAR
{
public:
	explicit FUTF8ToTCHAR(const ANSICHAR* Text) : Buffer(TervalonFromUtf8(Text ? std::string_view(Text) : std::string_view())) {}
	explicit FUTF8ToTCHAR(const char8_t* Text)
		: FUTF8ToTCHAR(reinterpret_cast<const ANSICHAR*>(Text)) {}
	FUTF8ToTCHAR(const ANSICHAR* Text, int32 Count) : Buffer(TervalonFromUtf8(std::string_view(Text, Count))) {}
	const TCHAR* Get() const { return Buffer.c_str(); }
	int32 Length() const { return static_cast<int32>(Buffer.size()); }

private:
	std::u16string Buffer;
};

using FTCHARToANSI = FTCHARToUTF8;
using FANSIToTCHAR = FUTF8ToTCHAR;

// The converter is a temporary that dies at the end of the full expression, so pass the pointer
// straight to a call and do not store it.
#define TCHAR_TO_UTF8(Text) (FTCHARToUTF8(Text).Get())
#define UTF8_TO_TCHAR(Text) (FUTF8ToTCHAR(Text).Get())
#define TCHAR_TO_ANSI(Text) (FTCHARToUTF8(Text).Get())
#define ANSI_TO_TCHAR(Text) (FUTF8ToTCHAR(Text).Get())
