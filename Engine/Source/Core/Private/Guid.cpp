/*
 * Creates 128-bit identifiers and converts them to and from several text forms. A new identifier
 * takes four random 32-bit words from the kernel, or from the standard random device if that
 * fails, and then has its version and variant bits fixed. Printing splits the words into the
 * groups of the chosen format. Parsing picks a format from the text length, checks the separators,
 * and rebuilds the words from hex digits. Parsers assemble results in locals and write the output
 * only on success.
 */
#include "Misc/Guid.h"

#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/random.h>

namespace
{
bool KernelRandom(uint32 (&Words)[4])
{
	uint8* Bytes = reinterpret_cast<uint8*>(Words);
	std::size_t Filled = 0;
	while (Filled < sizeof(Words))
	{
		// The kernel may deliver fewer bytes than asked, so the loop continues from where the last
		// call stopped.
		const ssize_t Got = getrandom(Bytes + Filled, sizeof(Words) - Filled, 0);
		// Failure sends NewGuid to its fallback, which overwrites all four words, so a partial
		// fill does no harm.
		if (Got <= 0) return false;
		Filled += static_cast<std::size_t>(Got);
	}
	return true;
}

int HexValue(TCHAR C)
{
	if (C >= u'0' && C <= u'9') return C - u'0';
	if (C >= u'a' && C <= u'f') return C - u'a' + 10;
	if (C >= u'A' && C <= u'F') return C - u'A' + 10;
	// Marks a character that is not a hex digit; digits give 0 to 15.
	return -1;
}

bool ParseHexDigits(const FString& Text, int32 Start, int32 Count, uint32& Out)
{
	uint32 Value = 0;
	for (int32 I = 0; I < Count; ++I)
	{
		// The range is not checked here, so callers verify the text length first. Count may be at
		// most 8, or the top digits would be shifted out.
		const int Digit = HexValue(Text[Start + I]);
		if (Digit < 0) return false;
		// Each digit moves the earlier ones up four bits: "1F" gives 1, then 16 + 15 = 31.
		Value = (Value << 4) | uint32(Digit);
	}
	Out = Value;
	return true;
}

// The 32 digits of a hyphenated form at Start (8-4-4-4-12).
bool ParseHyphenated(const FString& Text, int32 Start, FGuid& Out)
{
	// Offsets count from Start so that the bracketed forms can pass 1. The caller must have made
	// sure that 36 characters follow.
	if (Text[Start + 8] != u'-' || Text[Start + 13] != u'-' || Text[Start + 18] != u'-' || Text[Start + 23] != u'-') return false;
	uint32 B1 = 0, B2 = 0, C1 = 0, C2 = 0;
	FGuid G;
	// The 12-digit last group spans two words: its first four digits are the low half of C and the
	// other eight are D.
	if (!ParseHexDigits(Text, Start, 8, G.A) || !ParseHexDigits(Text, Start + 9, 4, B1) || !ParseHexDigits(Text, Start + 14, 4, B2)
		|| !ParseHexDigits(Text, Start + 19, 4, C1) || !ParseHexDigits(Text, Start + 24, 4, C2) || !ParseHexDigits(Text, Start + 28, 8, G.D))
	{
		return false;
	}
	// Joins two 16-bit halves: 0x1234 and 0x5678 become 0x12345678.
	G.B = (B1 << 16) | B2;
	G.C = (C1 << 16) | C2;
	Out = G;
	return true;
}
}

FGuid FGuid::NewGuid()
{
	uint32 Words[4] = {};
	if (!KernelRandom(Words))
	{
		std::random_device Device;
		for (uint32& Word : Words) Word = Device();
	}
	// Version 4, variant 1.
	Words[1] = (Words[1] & 0xFFFF0FFFu) | 0x00004000u;
	// The top two bits become binary 10, so the fourth hyphenated group starts with 8, 9, A or B.
	Words[2] = (Words[2] & 0x3FFFFFFFu) | 0x80000000u;
	return FGuid(Words[0], Words[1], Words[2], Words[3]);
}

FString FGuid::ToString(EGuidFormats Format) const
{
	FString Out;
	AppendString(Out, Format);
	return Out;
}

void FGuid::AppendString(FString& Out, EGuidFormats Format) const
{
	// The longest form, the nested hex values, needs 68 characters plus the terminator.
	char Buffer[96];
	switch (Format)
	{
	case EGuidFormats::DigitsLower:
		std::snprintf(Buffer, sizeof(Buffer), "%08x%08x%08x%08x", A, B, C, D);
		break;
	case EGuidFormats::DigitsWithHyphens:
		// B and C are cut into high and low halves. The low half of C and D print without a hyphen
		// between them, forming the 12-digit group.
		std::snprintf(Buffer, sizeof(Buffer), "%08X-%04X-%04X-%04X-%04X%08X", A, B >> 16, B & 0xFFFF, C >> 16, C & 0xFFFF, D);
		break;
	case EGuidFormats::DigitsWithHyphensLower:
		std::snprintf(Buffer, sizeof(Buffer), "%08x-%04x-%04x-%04x-%04x%08x", A, B >> 16, B & 0xFFFF, C >> 16, C & 0xFFFF, D);
		break;
	case EGuidFormats::DigitsWithHyphensInBraces:
		std::snprintf(Buffer, sizeof(Buffer), "{%08X-%04X-%04X-%04X-%04X%08X}", A, B >> 16, B & 0xFFFF, C >> 16, C & 0xFFFF, D);
		break;
	case EGuidFormats::DigitsWithHyphensInParentheses:
		std::snprintf(Buffer, sizeof(Buffer), "(%08X-%04X-%04X-%04X-%04X%08X)", A, B >> 16, B & 0xFFFF, C >> 16, C & 0xFFFF, D);
		break;
	case EGuidFormats::HexValuesInBraces:
		// A and the halves of B print as numbers; C and D are cut into eight single bytes, highest
		// first.
		std::snprintf(Buffer, sizeof(Buffer), "{0x%08X,0x%04X,0x%04X,{0x%02X,0x%02X,0x%02X,0x%02X,0x%02X,0x%02X,0x%02X,0x%02X}}", A,
			B >> 16, B & 0xFFFF, C >> 24, (C >> 16) & 0xFF, (C >> 8) & 0xFF, C & 0xFF, D >> 24, (D >> 16) & 0xFF, (D >> 8) & 0xFF, D & 0xFF);
		break;
	case EGuidFormats::UniqueObjectGuid:
		std::snprintf(Buffer, sizeof(Buffer), "%08X-%08X-%08X-%08X", A, B, C, D);
		break;
	default:
		std::snprintf(Buffer, sizeof(Buffer), "%08X%08X%08X%08X", A, B, C, D);
		break;
	}
	// Appends, so text already in Out is kept.
	Out += FString(Buffer);
}

bool FGuid::ParseExact(const FString& Text, EGuidFormats Format, FGuid& OutGuid)
{
	FGuid G;
	switch (Format)
	{
	case EGuidFormats::Digits:
	case EGuidFormats::DigitsLower:
		// The length test comes first because the digit reads index the text directly. HexValue
		// takes both letter cases, so the two digit formats accept the same input.
		if (Text.Len() != 32 || !ParseHexDigits(Text, 0, 8, G.A) || !ParseHexDigits(Text, 8, 8, G.B) || !ParseHexDigits(Text, 16, 8, G.C)
			|| !ParseHexDigits(Text, 24, 8, G.D))
		{
			return false;
		}
		break;
	case EGuidFormats::DigitsWithHyphens:
	case EGuidFormats::DigitsWithHyphensLower:
		if (Text.Len() != 36 || !ParseHyphenated(Text, 0, G)) return false;
		break;
	case EGuidFormats::DigitsWithHyphensInBraces:
		// 38 is the 36-character hyphenated form plus two brackets, so the digits start at index
		// 1.
		if (Text.Len() != 38 || Text[0] != u'{' || Text[37] != u'}' || !ParseHyphenated(Text, 1, G)) return false;
		break;
	case EGuidFormats::DigitsWithHyphensInParentheses:
		if (Text.Len() != 38 || Text[0] != u'(' || Text[37] != u')' || !ParseHyphenated(Text, 1, G)) return false;
		break;
	case EGuidFormats::UniqueObjectGuid:
		// Four groups of 8 digits and three hyphens make 35 characters, with groups starting at 0,
		// 9, 18 and 27.
		if (Text.Len() != 35 || Text[8] != u'-' || Text[17] != u'-' || Text[26] != u'-' || !ParseHexDigits(Text, 0, 8, G.A)
			|| !ParseHexDigits(Text, 9, 8, G.B) || !ParseHexDigits(Text, 18, 8, G.C) || !ParseHexDigits(Text, 27, 8, G.D))
		{
			return false;
		}
		break;
	// Formats without a case here, including HexValuesInBraces, are refused even though
	// AppendString can write them.
	default:
		return false;
	}
	OutGuid = G;
	return true;
}

bool FGuid::Parse(const FString& Text, FGuid& OutGuid)
{
	switch (Text.Len())
	{
	case 32: return ParseExact(Text, EGuidFormats::Digits, OutGuid);
	case 35: return ParseExact(Text, EGuidFormats::UniqueObjectGuid, OutGuid);
	case 36: return ParseExact(Text, EGuidFormats::DigitsWithHyphens, OutGuid);
	case 38:
		// Braces and parentheses share this length, so the first character decides. Anything other
		// than '{' is tried as parentheses, where ParseExact still checks both ends.
		return ParseExact(Text, Text[0] == u'{' ? EGuidFormats::DigitsWithHyphensInBraces : EGuidFormats::DigitsWithHyphensInParentheses, OutGuid);
	default: return false;
	}
}
