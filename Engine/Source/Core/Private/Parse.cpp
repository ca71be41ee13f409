/*
 * Reads "key=value" settings and "-switch" flags out of command-line style text. FindValue locates
 * the text after a key, the FString overload of Value copies it out, and the typed overloads
 * convert that copy. Param takes another route and compares whole tokens from Token. Value and
 * Bool leave their output untouched when the key is not found, so a caller can preset a default.
 */
#include "Misc/Parse.h"

namespace
{
bool IsSeparator(TCHAR C)
{
	// Comma and closing bracket count as ends so that "(X=1,Y=2)" gives "1" for "X=" and "2" for
	// "Y=".
	return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n' || C == u',' || C == u')';
}

// Where Match's value starts in Stream: Match must begin a token (after start, whitespace or '-').
const TCHAR* FindValue(const TCHAR* Stream, const TCHAR* Match)
{
	if (!Stream || !Match || !*Match) return nullptr;
	const int32 MatchLen = FCString::Strlen(Match);
	for (const TCHAR* P = Stream; *P; ++P)
	{
		// Stops a key from matching inside a longer word: "ResX=" is found in "-ResX=1280" but not
		// in "-MaxResX=1280". The test for the start of the stream must come first, because P[-1]
		// does not exist there.
		const bool bTokenStart = P == Stream || FChar::IsWhitespace(P[-1]) || P[-1] == u'-' || P[-1] == u'/' || P[-1] == u'?'
			|| P[-1] == u'&' || P[-1] == u',' || P[-1] == u'(';
		if (bTokenStart && FCString::Strnicmp(P, Match, MatchLen) == 0)
		{
			return P + MatchLen;
		}
	}
	return nullptr;
}
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, FString& Value, bool bShouldStopOnSeparator)
{
	const TCHAR* P = FindValue(Stream, Match);
	if (!P) return false;
	FString Out;
	if (*P == u'"')
	{
		// A quoted value keeps its spaces; it ends at the closing quote or the end.
		for (++P; *P && *P != u'"'; ++P) Out += *P;
	}
	else
	{
		// With bShouldStopOnSeparator off, the value runs to the end of the line, spaces and
		// commas included.
		for (; *P && !(bShouldStopOnSeparator ? IsSeparator(*P) : (*P == u'\r' || *P == u'\n')); ++P) Out += *P;
	}
	// A key with nothing after it, such as "Name=", still counts as found and gives an empty
	// string.
	Value = Out;
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, TCHAR* Value, int32 MaxLen, bool bShouldStopOnSeparator)
{
	FString Text;
	if (!FParse::Value(Stream, Match, Text, bShouldStopOnSeparator) || MaxLen <= 0) return false;
	// MaxLen includes the terminator: with MaxLen 4, "1280" is stored as "128" plus the zero.
	const int32 N = std::min(Text.Len(), MaxLen - 1);
	for (int32 I = 0; I < N; ++I) Value[I] = Text[I];
	Value[N] = 0;
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, int32& Value)
{
	FString Text;
	if (!FParse::Value(Stream, Match, Text)) return false;
	Value = FCString::Atoi(*Text);
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, uint32& Value)
{
	FString Text;
	if (!FParse::Value(Stream, Match, Text)) return false;
	// Goes through 64 bits so that values above 2147483647, such as 4294967295, survive the
	// conversion.
	Value = static_cast<uint32>(FCString::Atoi64(*Text));
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, int64& Value)
{
	FString Text;
	if (!FParse::Value(Stream, Match, Text)) return false;
	Value = FCString::Atoi64(*Text);
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, float& Value)
{
	FString Text;
	if (!FParse::Value(Stream, Match, Text)) return false;
	Value = FCString::Atof(*Text);
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, double& Value)
{
	FString Text;
	if (!FParse::Value(Stream, Match, Text)) return false;
	Value = FCString::Atod(*Text);
	return true;
}

bool FParse::Bool(const TCHAR* Stream, const TCHAR* Match, bool& OnOff)
{
	FString Text;
	if (!FParse::Value(Stream, Match, Text)) return false;
	OnOff = FCString::ToBool(*Text);
	return true;
}

bool FParse::Param(const TCHAR* Stream, const TCHAR* Param)
{
	if (!Stream || !Param || !*Param) return false;
	const TCHAR* P = Stream;
	FString Token;
	while (FParse::Token(P, Token))
	{
		// Skips the one-character prefix and compares the rest as a whole, ignoring case, so "log"
		// matches "-LOG" but neither "-logfile" nor "-log=1".
		if ((Token.StartsWith(TEXT("-")) || Token.StartsWith(TEXT("/"))) && FCString::Stricmp(*Token + 1, Param) == 0)
		{
			return true;
		}
	}
	return false;
}

// Cuts the next whitespace-delimited token and leaves Stream just behind it, ready for the next
// call. Quotes shield spaces and stay in the result: -Name="A B" comes back as one token with its
// quotes. An unclosed quote runs to the end of the text.
bool FParse::Token(const TCHAR*& Stream, FString& Arg, bool bUseEscape)
{
	Arg.Empty();
	while (*Stream && FChar::IsWhitespace(*Stream)) ++Stream;
	if (!*Stream) return false;
	bool bInQuotes = false;
	for (; *Stream; ++Stream)
	{
		if (*Stream == u'"')
		{
			bInQuotes = !bInQuotes;
			Arg += *Stream;
			continue;
		}
		if (!bInQuotes && FChar::IsWhitespace(*Stream)) break;
		Arg += *Stream;
	}
	return true;
}
