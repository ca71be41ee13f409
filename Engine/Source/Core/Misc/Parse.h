// Reading "Key=Value" and "-Switch" out of a command line.
#pragma once

#include "CoreMinimal.h"

struct FParse
{
	// Match includes its '=' ("HarbourCheck="), compared ignoring case; the value ends at
	// whitespace, ',' or ')' unless quoted, and a quoted value keeps its spaces.
	static bool Value(const TCHAR* Stream, const TCHAR* Match, FString& Value, bool bShouldStopOnSeparator = true);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, TCHAR* Value, int32 MaxLen, bool bShouldStopOnSeparator = true);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, int32& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, uint32& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, int64& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, float& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, double& Value);
	static bool Bool(const TCHAR* Stream, const TCHAR* Match, bool& OnOff);
	// A whole "-Param" (or "/Param") token, ignoring case.
	static bool Param(const TCHAR* Stream, const TCHAR* Param);
	// Next whitespace-separated token (quotes group); advances Stream.
	static bool Token(const TCHAR*& Stream, FString& Arg, bool bUseEscape = false);
};
