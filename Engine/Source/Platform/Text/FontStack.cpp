/*
 * Turns code points into advances, kerning, line layout and coverage bitmaps through FreeType.
 * Lookup picks the first face that holds a code point and caches the answer; Advance, HasGlyph,
 * Kerning and Rasterize start from it. Measure and Layout share Walk, which works at the base size
 * and leaves scaling to them. A face carries a current pixel size that Rasterize changes, so code
 * that loads a glyph or kerning sets the size first. Const calls still write the caches and face
 * sizes, so use from several threads needs outside locking.
 */
#include "Text/FontStack.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace Tervalon::Platform
{
    // Owns one FreeType face and must be destroyed while the library is still open.
    struct FontStack::Face
    {
        FT_Face Handle = nullptr;
        ~Face()
        {
            if (Handle)
                FT_Done_Face(Handle);
        }
    };

    namespace
    {
        constexpr const char* DejaVuPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        constexpr const char* NotoCjkPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
        constexpr float MissingFontAdvance = 0.55f;

        bool IsFile(const std::filesystem::path& path)
        {
            // The error_code overload turns a failed query into false instead of an exception.
            std::error_code error;
            return std::filesystem::is_regular_file(path, error);
        }

        // Returns the first match in directory order, which is unspecified, or an empty string. A
        // root that cannot be opened or a failed increment sets error, which ends the walk.
        std::string FindUnder(const std::filesystem::path& root, std::string_view fileName)
        {
            std::error_code error;
            std::filesystem::recursive_directory_iterator it(root, std::filesystem::directory_options::skip_permission_denied, error);
            for (const std::filesystem::recursive_directory_iterator end; !error && it != end; it.increment(error))
            {
                if (it->path().filename() == fileName && IsFile(it->path()))
                    return it->path().string();
            }
            return {};
        }

        std::string Locate(const char* usualPath)
        {
            if (IsFile(usualPath))
                return usualPath;
            return FindUnder("/usr/share/fonts", std::filesystem::path(usualPath).filename().string());
        }

        // 26.6 fixed point keeps six fraction bits: 96 / 64 = 1.5 pixels.
        float FromFixed26(FT_Pos value)
        {
            return static_cast<float>(value) / 64.0f;
        }
    }

    // Covers C0, DEL and C1, plus the zero width space and the byte order mark. U+00A0 lies just
    // past the range and counts as printable.
    bool IsControlCharacter(char32_t c)
    {
        return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x200B || c == 0xFEFF;
    }

    FontFiles FontStack::LocateSystemFonts()
    {
        return {Locate(DejaVuPath), Locate(NotoCjkPath)};
    }

    FontStack::FontStack(const FontFiles& files, int basePixelSize)
        : BaseSize(basePixelSize > 0 ? basePixelSize : DefaultPixelSize)
    {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0)
        {
            std::fprintf(stderr, "Text: FreeType could not start; text will not be drawn\n");
            // Without FreeType the metrics derive from the base size: 20 gives a line height of 24
            // and an ascent of 20.
            LineHeightPx = static_cast<float>(BaseSize) * 1.2f;
            AscentPx = static_cast<float>(BaseSize);
            return;
        }
        Library = library;
        for (const std::string& path : {files.Primary, files.Fallback})
        {
            auto face = std::make_unique<Face>();
            if (path.empty() || FT_New_Face(library, path.c_str(), 0, &face->Handle) != 0)
            {
                // A null handle keeps ~Face from releasing a face that never opened. Skipping it
                // means Faces holds opened faces only, so the fallback can end up at index 0.
                face->Handle = nullptr;
                std::fprintf(stderr, "Text: font not found or unreadable: %s\n", path.empty() ? "(not installed)" : path.c_str());
                continue;
            }
            FT_Set_Pixel_Sizes(face->Handle, 0, static_cast<FT_UInt>(BaseSize));
            Faces.push_back(std::move(face));
        }
        if (Faces.empty())
        {
            LineHeightPx = static_cast<float>(BaseSize) * 1.2f;
            AscentPx = static_cast<float>(BaseSize);
            return;
        }
        // The first opened face sets the metrics, even if it is the fallback. The descender is
        // negative below the baseline, so subtracting it adds height: 1216 - (-320) = 1536, or 24
        // pixels.
        const FT_Size_Metrics& metrics = Faces.front()->Handle->size->metrics;
        AscentPx = std::ceil(FromFixed26(metrics.ascender));
        LineHeightPx = std::ceil(FromFixed26(metrics.ascender - metrics.descender));
    }

    FontStack::~FontStack()
    {
        // FT_Done_FreeType also destroys the library's faces, so they go first; left to member
        // destruction, ~Face would run later on freed handles.
        Faces.clear();
        if (Library)
            FT_Done_FreeType(static_cast<FT_Library>(Library));
    }

    int FontStack::FaceCount() const
    {
        return static_cast<int>(Faces.size());
    }

    const FontStack::GlyphSource& FontStack::Lookup(char32_t codePoint) const
    {
        if (auto it = Sources.find(codePoint); it != Sources.end())
            return it->second;
        GlyphSource source;
        // Cached with FaceIndex -1 and advance 0, so control characters take no room and have no
        // image.
        if (IsControlCharacter(codePoint))
            return Sources.emplace(codePoint, source).first->second;
        for (size_t i = 0; i < Faces.size(); ++i)
        {
            FT_Face face = Faces[i]->Handle;
            const FT_UInt index = FT_Get_Char_Index(face, codePoint);
            // Index 0 means the face lacks the character, so the next face gets its turn.
            if (index == 0)
                continue;
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(BaseSize));
            if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
                continue;
            // The linear advance is unhinted and in 16.16 pixels: 819200 / 65536 = 12.5.
            source = {static_cast<int>(i), index, static_cast<float>(face->glyph->linearHoriAdvance) / 65536.0f};
            break;
        }
        // No face could supply the glyph, so a fixed gap is kept: at base size 20, 11 pixels with
        // no fonts loaded and 10 otherwise.
        if (source.FaceIndex < 0)
            source.Advance = Faces.empty() ? static_cast<float>(BaseSize) * MissingFontAdvance : static_cast<float>(BaseSize) * 0.5f;
        return Sources.emplace(codePoint, source).first->second;
    }

    float FontStack::Advance(char32_t codePoint) const
    {
        return Lookup(codePoint).Advance;
    }

    bool FontStack::HasGlyph(char32_t codePoint) const
    {
        return Lookup(codePoint).FaceIndex >= 0;
    }

    std::u32string FontStack::MissingGlyphs(std::u32string_view text) const
    {
        std::u32string missing;
        for (char32_t c : text)
        {
            // The search in missing keeps each code point once, in order of first appearance.
            if (!IsControlCharacter(c) && !HasGlyph(c) && missing.find(c) == std::u32string::npos)
                missing.push_back(c);
        }
        return missing;
    }

    float FontStack::Kerning(char32_t left, char32_t right) const
    {
        const GlyphSource& a = Lookup(left);
        // This call may rehash the map, but unordered_map keeps references to its elements valid,
        // so a stays usable.
        const GlyphSource& b = Lookup(right);
        // Glyph indices mean something only within one face, so a pair split across faces gets no
        // kerning.
        if (a.FaceIndex < 0 || a.FaceIndex != b.FaceIndex)
            return 0;
        FT_Face face = Faces[static_cast<size_t>(a.FaceIndex)]->Handle;
        if (!FT_HAS_KERNING(face))
            return 0;
        // Left fills the upper 32 bits and right the lower, so AV and VA are separate entries.
        const std::uint64_t key = (static_cast<std::uint64_t>(left) << 32) | right;
        if (auto it = KerningPairs.find(key); it != KerningPairs.end())
            return it->second;
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(BaseSize));
        FT_Vector kerning{0, 0};
        // A failed query is cached as zero and not asked again.
        const float value = FT_Get_Kerning(face, a.GlyphIndex, b.GlyphIndex, FT_KERNING_UNFITTED, &kerning) == 0 ? FromFixed26(kerning.x) : 0.0f;
        return KerningPairs.emplace(key, value).first->second;
    }

    // Kerning moves the pen before the glyph is placed, so x already includes it. Empty text gives
    // width 0 and one line; a trailing newline adds a line.
    template <class Place>
    std::pair<float, int> FontStack::Walk(std::u32string_view text, Place&& place) const
    {
        float widest = 0;
        float pen = 0;
        int line = 0;
        char32_t previous = 0;
        for (char32_t c : text)
        {
            if (c == U'\n')
            {
                widest = std::max(widest, pen);
                pen = 0;
                ++line;
                // Keeps the last glyph of one line from kerning with the first of the next.
                previous = 0;
                continue;
            }
            if (previous != 0)
                pen += Kerning(previous, c);
            place(c, pen, line);
            pen += Advance(c);
            previous = c;
        }
        return {std::max(widest, pen), line + 1};
    }

    TextExtent FontStack::Measure(std::u32string_view text, float scale) const
    {
        // The negated test rejects NaN along with zero and negative scales.
        if (!(scale > 0))
            return {};
        const auto [widest, lines] = Walk(text, [](char32_t, float, int) {});
        // For example, width 30 on two lines of 24 at scale 2 gives 60 by 96.
        return {widest * scale, LineHeightPx * static_cast<float>(lines) * scale};
    }

    std::vector<PlacedGlyph> FontStack::Layout(std::u32string_view text, float scale) const
    {
        std::vector<PlacedGlyph> placed;
        if (!(scale > 0))
            return placed;
        placed.reserve(text.size());
        Walk(text, [&](char32_t c, float x, int line) { placed.push_back({c, x * scale, line}); });
        return placed;
    }

    GlyphImage FontStack::Rasterize(char32_t codePoint, int pixelSize) const
    {
        const GlyphSource& source = Lookup(codePoint);
        if (source.FaceIndex < 0 || pixelSize <= 0)
            return {};
        FT_Face face = Faces[static_cast<size_t>(source.FaceIndex)]->Handle;
        // This size stays on the face after the call, which is why Lookup and Kerning set the base
        // size again.
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
        if (FT_Load_Glyph(face, source.GlyphIndex, FT_LOAD_TARGET_LIGHT) != 0 || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
            return {};
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        GlyphImage image;
        image.Width = static_cast<int>(bitmap.width);
        image.Height = static_cast<int>(bitmap.rows);
        image.Left = face->glyph->bitmap_left;
        image.Top = face->glyph->bitmap_top;
        image.Coverage.resize(static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height));
        for (int row = 0; row < image.Height; ++row)
        {
            // Pitch is the byte step between rows and can exceed the width, so rows are copied
            // singly into a tightly packed buffer.
            const unsigned char* source_row = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            std::copy(source_row, source_row + image.Width, image.Coverage.begin() + static_cast<std::ptrdiff_t>(row) * image.Width);
        }
        return image;
    }
}
