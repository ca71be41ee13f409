// C-string helpers over engine characters (locale-independent, ASCII case folding).
#pragma once

#include "CoreTypes.h"

struct FChar
{
	// Only ASCII letters move, by the fixed distance of 32 between the cases: 'a' (97) becomes 'A'
	// (65). Other characters, accented letters included, come back unchanged.
	static TCHAR ToUpper(TCHAR C) { return (C >= u'a' && C <= u'z') ? TCHAR(C - 32) : C; }
	static TCHAR ToLower(TCHAR C) { return (C >= u'A' && C <= u'Z') ? TCHAR(C + 32) : C; }
	static bool IsDigit(TCHAR C) { return C >= u'0' && C <= u'9'; }
	static bool IsAlpha(TCHAR C) { return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z'); }
	static bool IsAlnum(TCHAR C) { return IsDigit(C) || IsAlpha(C); }
	static bool IsWhitespace(TCHAR C) { return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n' || C == u'\v' || C == u'\f'; }
	static bool IsHexDigit(TCHAR C) { return IsDigit(C) || (C >= u'a' && C <= u'f') || (C >= u'A' && C <= u'F'); }
};

// Strings are zero-terminated. The compare functions return -1, 0 or 1, ordered by character
// value, and the searches return a pointer into the searched string, or null.
struct FCString
{
	static int32 Strlen(const TCHAR* S);
	static int32 Strcmp(const TCHAR* A, const TCHAR* B);
	static int32 Stricmp(const TCHAR* A, const TCHAR* B);
	static int32 Strncmp(const TCHAR* A, const TCHAR* B, SIZE_T Count);
	static int32 Strnicmp(const TCHAR* A, const TCHAR* B, SIZE_T Count);
	static const TCHAR* Strstr(const TCHAR* Haystack, const TCHAR* Needle);
	static const TCHAR* Stristr(const TCHAR* Haystack, const TCHAR* Needle);
	static const TCHAR* Strchr(const TCHAR* S, TCHAR C);
	// Leading whitespace skipped; stops at the first non-digit; 0 when nothing parses.
	static int32 Atoi(const TCHAR* S);
	static int64 Atoi64(const TCHAR* S);
	static float Atof(const TCHAR* S);
	static double Atod(const TCHAR* S);
	// True for "true", "yes" or "on" in any case, or when Atoi gives a nonzero number. Null gives
	// false.
	static bool ToBool(const TCHAR* S);
	// Accepts one leading sign, digits and at most one dot, with at least one digit: "-1.5"
	// passes, "1e5" and "." do not.
	static bool IsNumeric(const TCHAR* S);
};

using FGenericPlatformStricmp = FCString;
