/*
 * Decodes UTF-8 and UTF-16 into code points, putting U+FFFD in place of malformed input rather
 * than failing. DecodeUtf8 takes the length from the lead byte, gathers the payload bits and has
 * IsValidScalar check the result. DecodeUtf16 joins surrogate pairs and passes other units
 * through.
 */
#include "Text/Utf32.h"

namespace Tervalon::Platform
{
    namespace
    {
        constexpr char32_t Replacement = 0xFFFD;

        // Zero marks a byte that cannot start a sequence, such as a stray continuation byte.
        int SequenceLength(unsigned char lead)
        {
            if (lead < 0x80) return 1;
            if ((lead & 0xE0) == 0xC0) return 2;
            if ((lead & 0xF0) == 0xE0) return 3;
            if ((lead & 0xF8) == 0xF0) return 4;
            return 0;
        }

        // Smallest is indexed by length and rejects overlong forms: C0 80 decodes to 0, below the
        // 0x80 needed for two bytes. Surrogates are refused too.
        bool IsValidScalar(char32_t c, int length)
        {
            static constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
            return c >= Smallest[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        }
    }

    std::u32string DecodeUtf8(std::string_view text)
    {
        std::u32string out;
        out.reserve(text.size());
        size_t i = 0;
        while (i < text.size())
        {
            const auto lead = static_cast<unsigned char>(text[i]);
            const int length = SequenceLength(lead);
            // The length check also keeps the loop below inside the text when a sequence is cut
            // off.
            if (length == 0 || i + static_cast<size_t>(length) > text.size())
            {
                out.push_back(Replacement);
                ++i;
                continue;
            }
            // The mask keeps the lead's payload bits: E2 82 AC starts as 2, becomes 0x82, then
            // 0x20AC.
            char32_t c = length == 1 ? lead : lead & (0x7F >> length);
            bool ok = true;
            for (int k = 1; k < length; ++k)
            {
                const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
                ok = ok && (next & 0xC0) == 0x80;
                c = (c << 6) | (next & 0x3F);
            }
            if (!ok || !IsValidScalar(c, length))
            {
                out.push_back(Replacement);
                // Skips one byte only, so valid text right after a bad lead survives: E2 82 41
                // gives two replacements and 'A'.
                ++i;
                continue;
            }
            out.push_back(c);
            i += static_cast<size_t>(length);
        }
        return out;
    }

    std::u32string DecodeUtf16(std::u16string_view text)
    {
        std::u32string out;
        out.reserve(text.size());
        for (size_t i = 0; i < text.size(); ++i)
        {
            const char16_t unit = text[i];
            const bool high = unit >= 0xD800 && unit <= 0xDBFF;
            const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
            if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            {
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                out.push_back(0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
                ++i;
            }
            else if (high || low)
                out.push_back(Replacement);
            else
                out.push_back(unit);
        }
        return out;
    }
}
