#pragma once

#include "Text/FontStack.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Tervalon::Platform
{
    struct AtlasGlyph
    {
        int X = 0, Y = 0;          // top-left texel in the atlas
        int Width = 0, Height = 0; // 0 for glyphs without ink (spaces)
        int Left = 0, Top = 0;     // placement relative to the pen on the baseline
    };

    // A single-channel texture of rasterised glyphs, packed in shelves. Glyphs stay until
    // the atlas is full; then it starts over (the renderer re-uploads and re-finds the
    // glyphs of the text it is drawing), so a long session never grows it without bound.
    class GlyphAtlas
    {
    public:
        explicit GlyphAtlas(const FontStack& fonts, int side = 1024);

        // The glyph at that pixel size, rasterised and packed on first use. Returns false
        // when it does not fit any more; call Reset and ask again.
        bool Find(char32_t codePoint, int pixelSize, AtlasGlyph& out);
        void Reset();

        int Side() const { return SideTexels; }
        const std::vector<std::uint8_t>& Texels() const { return Pixels; }
        // Set whenever texels changed since the last MarkUploaded.
        bool IsDirty() const { return DirtyEnd > DirtyBegin; }
        // The band of rows [first, end) holding every texel changed since the last MarkUploaded,
        // so an upload can send just those rows.
        int FirstDirtyRow() const { return DirtyBegin; }
        int DirtyRowCount() const { return DirtyEnd - DirtyBegin; }
        void MarkUploaded() { DirtyBegin = DirtyEnd = 0; }
        // Changes each time the atlas is reset, so cached texture coordinates can notice.
        unsigned Generation() const { return ResetCount; }

    private:
        bool Place(const GlyphImage& image, AtlasGlyph& glyph);
        void MarkRowsDirty(int first, int end);

        const FontStack& Fonts;
        int SideTexels;
        std::vector<std::uint8_t> Pixels;
        std::unordered_map<std::uint64_t, AtlasGlyph> Glyphs;
        int ShelfX = 1, ShelfY = 1, ShelfHeight = 0;
        int DirtyBegin = 0, DirtyEnd = 0;
        unsigned ResetCount = 0;
    };
}
