/*
 * Implements comparison, search and number parsing over zero-terminated engine strings. The
 * searches build on the counted comparisons, and the number readers share AsciiNumber, which
 * prepares text for std::from_chars. Strlen, the number readers, ToBool and IsNumeric accept null,
 * while the comparisons need real strings.
 */
#include "Misc/CString.h"

#include <charconv>
#include <string>

int32 FCString::Strlen(const TCHAR* S)
{
	int32 N = 0;
	while (S && S[N]) ++N;
	return N;
}

int32 FCString::Strcmp(const TCHAR* A, const TCHAR* B)
{
	for (;; ++A, ++B)
	{
		if (*A != *B) return *A < *B ? -1 : 1;
		// Both characters are equal here, so one terminator means both strings ended together.
		if (!*A) return 0;
	}
}

int32 FCString::Stricmp(const TCHAR* A, const TCHAR* B)
{
	for (;; ++A, ++B)
	{
		const TCHAR CA = FChar::ToLower(*A), CB = FChar::ToLower(*B);
		if (CA != CB) return CA < CB ? -1 : 1;
		if (!CA) return 0;
	}
}

int32 FCString::Strncmp(const TCHAR* A, const TCHAR* B, SIZE_T Count)
{
	for (; Count > 0; --Count, ++A, ++B)
	{
		if (*A != *B) return *A < *B ? -1 : 1;
		if (!*A) return 0;
	}
	// Count characters matched without a difference. A Count of 0 also lands here and compares
	// equal.
	return 0;
}

int32 FCString::Strnicmp(const TCHAR* A, const TCHAR* B, SIZE_T Count)
{
	for (; Count > 0; --Count, ++A, ++B)
	{
		const TCHAR CA = FChar::ToLower(*A), CB = FChar::ToLower(*B);
		if (CA != CB) return CA < CB ? -1 : 1;
		if (!CA) return 0;
	}
	return 0;
}

const TCHAR* FCString::Strstr(const TCHAR* Haystack, const TCHAR* Needle)
{
	const int32 N = Strlen(Needle);
	for (; *Haystack; ++Haystack)
	{
		// The comparison stops at the haystack's terminator, so a needle longer than the remaining
		// text is not read past the end.
		if (Strncmp(Haystack, Needle, N) == 0) return Haystack;
	}
	// Only an empty haystack gets here with an empty needle, and its terminator then counts as the
	// match.
	return N == 0 ? Haystack : nullptr;
}

const TCHAR* FCString::Stristr(const TCHAR* Haystack, const TCHAR* Needle)
{
	const int32 N = Strlen(Needle);
	for (; *Haystack; ++Haystack)
	{
		if (Strnicmp(Haystack, Needle, N) == 0) return Haystack;
	}
	return N == 0 ? Haystack : nullptr;
}

const TCHAR* FCString::Strchr(const TCHAR* S, TCHAR C)
{
	for (; *S; ++S)
	{
		if (*S == C) return S;
	}
	// Searching for the zero character finds the terminator, as the C library's strchr does.
	return C == 0 ? S : nullptr;
}

namespace
{
// std::from_chars accepts neither leading whitespace nor '+', so both are removed first. Copying
// stops at the first non-ASCII character: "  +42px" becomes "42px", which parses as 42.
std::string AsciiNumber(const TCHAR* S)
{
	std::string Out;
	while (S && FChar::IsWhitespace(*S)) ++S;
	for (; S && *S && *S < 128; ++S) Out.push_back(static_cast<char>(*S));
	if (!Out.empty() && Out[0] == '+') Out.erase(0, 1);
	return Out;
}
}

int64 FCString::Atoi64(const TCHAR* S)
{
	const std::string Text = AsciiNumber(S);
	int64 Value = 0;
	// On failure or overflow from_chars leaves Value alone, so the result is 0.
	std::from_chars(Text.data(), Text.data() + Text.size(), Value);
	return Value;
}

int32 FCString::Atoi(const TCHAR* S)
{
	const std::string Text = AsciiNumber(S);
	int32 Value = 0;
	// Parses straight into 32 bits, so "99999999999" is out of range and gives 0, not a truncated
	// number.
	std::from_chars(Text.data(), Text.data() + Text.size(), Value);
	return Value;
}

double FCString::Atod(const TCHAR* S)
{
	const std::string Text = AsciiNumber(S);
	double Value = 0.0;
	std::from_chars(Text.data(), Text.data() + Text.size(), Value);
	return Value;
}

float FCString::Atof(const TCHAR* S)
{
	return static_cast<float>(Atod(S));
}

bool FCString::ToBool(const TCHAR* S)
{
	if (!S) return false;
	return Stricmp(S, u"true") == 0 || Stricmp(S, u"yes") == 0 || Stricmp(S, u"on") == 0 || Atoi(S) != 0;
}

bool FCString::IsNumeric(const TCHAR* S)
{
	if (!S || !*S) return false;
	if (*S == u'-' || *S == u'+') ++S;
	bool bDigits = false, bDot = false;
	for (; *S; ++S)
	{
		if (FChar::IsDigit(*S)) bDigits = true;
		else if (*S == u'.' && !bDot) bDot = true;
		else return false;
	}
	return bDigits;
}
