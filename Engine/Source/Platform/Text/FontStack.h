#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Tervalon::Platform
{
    struct TextExtent
    {
        float Width = 0;
        float Height = 0;
    };

    // One rasterised glyph: an 8-bit coverage bitmap placed relative to the pen on the
    // baseline (Left to the right, Top upwards, as FreeType gives them).
    struct GlyphImage
    {
        int Width = 0;
        int Height = 0;
        int Left = 0;
        int Top = 0;
        std::vector<std::uint8_t> Coverage;
    };

    // Where one glyph of a laid-out text sits: pen position from the text's left edge
    // (pixels, at the scale asked) and the line it is on.
    struct PlacedGlyph
    {
        char32_t CodePoint = 0;
        float X = 0;
        int Line = 0;
    };

    struct FontFiles
    {
        std::string Primary;
        std::string Fallback;
    };

    // The fonts the game's text uses, tried per glyph: DejaVu Sans first (Latin, Greek,
    // Cyrillic, arrows and symbols), then Noto Sans CJK for Chinese, Japanese and Korean.
    // Metrics come from the primary font at the base pixel size, so measuring never
    // needs a GPU and a headless run lays text out exactly like a windowed one.
    class FontStack
    {
    public:
        static constexpr int DefaultPixelSize = 20;

        // Finds the fonts at their usual places or anywhere under /usr/share/fonts.
        static FontFiles LocateSystemFonts();

        // A font that cannot be opened is reported once on stderr and left out; with no
        // font at all text still measures (a fixed advance) and draws nothing.
        explicit FontStack(const FontFiles& files, int basePixelSize = DefaultPixelSize);
        ~FontStack();
        FontStack(const FontStack&) = delete;
        FontStack& operator=(const FontStack&) = delete;

        int BasePixelSize() const { return BaseSize; }
        int FaceCount() const;
        float Ascent() const { return AscentPx; }
        float LineHeight() const { return LineHeightPx; }

        // Size of the text at scale × the base size; lines break at '\n'.
        TextExtent Measure(std::u32string_view text, float scale) const;
        // The pen position of every glyph, with the same advances and kerning Measure uses.
        std::vector<PlacedGlyph> Layout(std::u32string_view text, float scale) const;
        // Extra advance between two neighbours at the base size (negative pulls them together).
        float Kerning(char32_t left, char32_t right) const;
        // Advance of one code point at the base size, in pixels.
        float Advance(char32_t codePoint) const;
        bool HasGlyph(char32_t codePoint) const;
        // Printable code points no font holds (control characters are not counted).
        std::u32string MissingGlyphs(std::u32string_view text) const;

        // The glyph rendered at the given pixel size; empty for spaces and missing glyphs.
        GlyphImage Rasterize(char32_t codePoint, int pixelSize) const;

    private:
        struct Face;
        struct GlyphSource
        {
            int FaceIndex = -1;
            unsigned GlyphIndex = 0;
            float Advance = 0;
        };

        const GlyphSource& Lookup(char32_t codePoint) const;
        // Calls place(codePoint, x, line) for each glyph, x at the base size; answers the
        // widest line's width and the line count.
        template <class Place>
        std::pair<float, int> Walk(std::u32string_view text, Place&& place) const;

        int BaseSize;
        float AscentPx = 0;
        float LineHeightPx = 0;
        void* Library = nullptr;
        std::vector<std::unique_ptr<Face>> Faces;
        mutable std::unordered_map<char32_t, GlyphSource> Sources;
        mutable std::unordered_map<std::uint64_t, float> KerningPairs;
    };

    bool IsControlCharacter(char32_t codePoint);
}
