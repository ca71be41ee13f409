/*
 * Packs glyph bitmaps into one square 8-bit image and remembers where each went. Find answers from
 * its map or rasterises the glyph and has Place put it on a shelf, a row filled from left to
 * right, with new shelves opened below. Changed rows are gathered into one dirty range.
 */
#include "Text/GlyphAtlas.h"

#include <algorithm>

namespace Tervalon::Platform
{
    namespace
    {
        // One empty texel between glyphs keeps bilinear sampling from bleeding.
        constexpr int Padding = 1;

        // The size fills the upper 32 bits and the code point the lower: 'A' (0x41) at size 20
        // gives 0x1400000041.
        std::uint64_t KeyOf(char32_t codePoint, int pixelSize)
        {
            return (static_cast<std::uint64_t>(pixelSize) << 32) | codePoint;
        }
    }

    GlyphAtlas::GlyphAtlas(const FontStack& fonts, int side)
        : Fonts(fonts), SideTexels(side), Pixels(static_cast<size_t>(side) * static_cast<size_t>(side), 0)
    {
        MarkRowsDirty(0, side);
    }

    void GlyphAtlas::MarkRowsDirty(int first, int end)
    {
        // An empty range is replaced, not widened. Otherwise one span covers both: rows 1 to 21
        // and 40 to 60 become 1 to 60.
        if (DirtyEnd <= DirtyBegin)
        {
            DirtyBegin = first;
            DirtyEnd = end;
            return;
        }
        DirtyBegin = std::min(DirtyBegin, first);
        DirtyEnd = std::max(DirtyEnd, end);
    }

    // Positions handed out before this no longer hold, as their texels are cleared and used again.
    void GlyphAtlas::Reset()
    {
        std::fill(Pixels.begin(), Pixels.end(), std::uint8_t{0});
        Glyphs.clear();
        ShelfX = ShelfY = Padding;
        ShelfHeight = 0;
        MarkRowsDirty(0, SideTexels);
        ++ResetCount;
    }

    bool GlyphAtlas::Find(char32_t codePoint, int pixelSize, AtlasGlyph& out)
    {
        const std::uint64_t key = KeyOf(codePoint, pixelSize);
        if (auto it = Glyphs.find(key); it != Glyphs.end())
        {
            out = it->second;
            return true;
        }
        const GlyphImage image = Fonts.Rasterize(codePoint, pixelSize);
        AtlasGlyph glyph;
        glyph.Left = image.Left;
        glyph.Top = image.Top;
        // Blank glyphs such as spaces take no room but are still remembered. A glyph that finds no
        // room is not, so a later Find tries again.
        if (image.Width > 0 && image.Height > 0 && !Place(image, glyph))
            return false;
        Glyphs.emplace(key, glyph);
        out = glyph;
        return true;
    }

    bool GlyphAtlas::Place(const GlyphImage& image, AtlasGlyph& glyph)
    {
        if (image.Width + 2 * Padding > SideTexels || image.Height + 2 * Padding > SideTexels)
            return false;
        // With a side of 64 and ShelfX at 50, a glyph 14 wide needs 65 and opens a new shelf. If
        // the old one began at 1 and was 18 high, the new one begins at 20.
        if (ShelfX + image.Width + Padding > SideTexels)
        {
            ShelfY += ShelfHeight + Padding;
            ShelfX = Padding;
            ShelfHeight = 0;
        }
        if (ShelfY + image.Height + Padding > SideTexels)
            return false;
        for (int row = 0; row < image.Height; ++row)
        {
            const auto source = image.Coverage.begin() + static_cast<std::ptrdiff_t>(row) * image.Width;
            const auto target = Pixels.begin() + static_cast<std::ptrdiff_t>(ShelfY + row) * SideTexels + ShelfX;
            std::copy(source, source + image.Width, target);
        }
        glyph.X = ShelfX;
        glyph.Y = ShelfY;
        glyph.Width = image.Width;
        glyph.Height = image.Height;
        ShelfX += image.Width + Padding;
        // Nothing lies below the open shelf yet, so a taller glyph can still deepen it.
        ShelfHeight = std::max(ShelfHeight, image.Height);
        MarkRowsDirty(glyph.Y, glyph.Y + glyph.Height);
        return true;
    }
}
