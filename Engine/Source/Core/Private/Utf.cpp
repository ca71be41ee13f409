// UTF-8 ⇄ UTF-16 with surrogate pairs; malformed input becomes U+FFFD.
#include "Containers/UnrealString.h"

namespace
{
constexpr char32_t Replacement = 0xFFFD;

// Writes one to four bytes, the lead byte carrying the top bits and each later byte six more:
// U+20AC becomes E2 82 AC. Surrogates are not checked here, so callers filter them first.
void AppendUtf8(std::string& Out, char32_t C)
{
	if (C < 0x80)
	{
		Out.push_back(static_cast<char>(C));
	}
	else if (C < 0x800)
	{
		Out.push_back(static_cast<char>(0xC0 | (C >> 6)));
		Out.push_back(static_cast<char>(0x80 | (C & 0x3F)));
	}
	else if (C < 0x10000)
	{
		Out.push_back(static_cast<char>(0xE0 | (C >> 12)));
		Out.push_back(static_cast<char>(0x80 | ((C >> 6) & 0x3F)));
		Out.push_back(static_cast<char>(0x80 | (C & 0x3F)));
	}
	else
	{
		Out.push_back(static_cast<char>(0xF0 | (C >> 18)));
		Out.push_back(static_cast<char>(0x80 | ((C >> 12) & 0x3F)));
		Out.push_back(static_cast<char>(0x80 | ((C >> 6) & 0x3F)));
		Out.push_back(static_cast<char>(0x80 | (C & 0x3F)));
	}
}

void AppendUtf16(std::u16string& Out, char32_t C)
{
	if (C < 0x10000)
	{
		Out.push_back(static_cast<char16_t>(C));
	}
	else
	{
		// The remaining 20 bits split into two halves of ten: U+1F600 leaves 0xF600, giving D83D
		// and DE00.
		C -= 0x10000;
		Out.push_back(static_cast<char16_t>(0xD800 + (C >> 10)));
		Out.push_back(static_cast<char16_t>(0xDC00 + (C & 0x3FF)));
	}
}

// Decodes one code point at Text[I], advancing I; overlong forms and surrogates are refused.
char32_t DecodeUtf8(std::string_view Text, std::size_t& I)
{
	const unsigned char Lead = static_cast<unsigned char>(Text[I++]);
	if (Lead < 0x80) return Lead;
	int Extra = 0;
	char32_t C = 0;
	char32_t Min = 0;
	// Min is the smallest value that needs this many bytes; C0 80 decodes to 0, below 0x80, and is
	// refused as overlong.
	if ((Lead & 0xE0) == 0xC0) { Extra = 1; C = Lead & 0x1F; Min = 0x80; }
	else if ((Lead & 0xF0) == 0xE0) { Extra = 2; C = Lead & 0x0F; Min = 0x800; }
	else if ((Lead & 0xF8) == 0xF0) { Extra = 3; C = Lead & 0x07; Min = 0x10000; }
	else return Replacement;
	for (int K = 0; K < Extra; ++K)
	{
		if (I >= Text.size()) return Replacement;
		const unsigned char Next = static_cast<unsigned char>(Text[I]);
		if ((Next & 0xC0) != 0x80) return Replacement;
		C = (C << 6) | (Next & 0x3F);
		++I;
	}
	if (C < Min || C > 0x10FFFF || (C >= 0xD800 && C <= 0xDFFF)) return Replacement;
	return C;
}
}

std::string TervalonToUtf8(std::u16string_view Text)
{
	std::string Out;
	Out.reserve(Text.size());
	for (std::size_t I = 0; I < Text.size(); ++I)
	{
		const char16_t Unit = Text[I];
		// A high surrogate counts only with a low one right after it; the pair is joined and the
		// extra increment skips its second half. A lone half falls to the next branch.
		if (Unit >= 0xD800 && Unit <= 0xDBFF && I + 1 < Text.size() && Text[I + 1] >= 0xDC00 && Text[I + 1] <= 0xDFFF)
		{
			AppendUtf8(Out, 0x10000 + ((char32_t(Unit) - 0xD800) << 10) + (char32_t(Text[I + 1]) - 0xDC00));
			++I;
		}
		else if (Unit >= 0xD800 && Unit <= 0xDFFF)
		{
			AppendUtf8(Out, Replacement);
		}
		else
		{
			AppendUtf8(Out, Unit);
		}
	}
	return Out;
}

std::u16string TervalonFromUtf8(std::string_view Text)
{
	std::u16string Out;
	// Enough for any input, since each decoded sequence yields no more units than the bytes it
	// consumed.
	Out.reserve(Text.size());
	std::size_t I = 0;
	while (I < Text.size())
	{
		AppendUtf16(Out, DecodeUtf8(Text, I));
	}
	return Out;
}
