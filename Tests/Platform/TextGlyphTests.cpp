/*
 * Checks the text path against the fonts installed on the machine and against malformed input.
 * UTF-8 samples are decoded to UTF-32 first, and FontStack then answers questions about the code
 * points: which have no glyph, how far one advances, how wide a text is and where its glyphs go.
 * The tests share one lazily built FontStack, apart from the test that builds a stack without
 * usable fonts. Each GlyphAtlas test makes its own atlas, because placing a glyph changes it.
 */
#include "Text/FontStack.h"
#include "Text/GlyphAtlas.h"
#include "Text/Utf32.h"

#include <gtest/gtest.h>

#if TERVALON_HAVE_LABEL_TABLE
#include "HarbourLabels.h"
#endif

#include <string>
#include <vector>

using namespace Tervalon::Platform;

namespace
{
    const FontStack& SystemFonts()
    {
        // Built on the first call and kept until the program ends, so the atlases made from the
        // returned reference never outlive their fonts.
        static const FontStack fonts(FontStack::LocateSystemFonts());
        return fonts;
    }

    // Makes a failed comparison readable even where the terminal cannot draw the glyph. The number
    // is decimal: 区, which is 0x533A, comes out as "U+21306 ". No code points give an empty
    // string, which is what the coverage tests compare with.
    std::string Escaped(const std::u32string& codePoints)
    {
        std::string out;
        for (char32_t c : codePoints)
            out += "U+" + std::to_string(static_cast<unsigned>(c)) + " ";
        return out;
    }

    // Texts of the kinds the HUD shows, one per language, plus the symbols its key hints use.
    const std::vector<std::string> SampleTexts = {
        "HUD Scale: {0}%  Waterfront  Fly to the photo viewpoint",
        "平视显示器缩放：{0}%  滨水区  飞往拍照点",
        "HUD-Skalierung: {0}%  Uferpromenade  Größe",
        "HUD表示スケール: {0}%  海辺  ポストカードを見る",
        "HUD 배율: {0}%  해안가  엽서 보기",
        "Skala HUD: {0}%  Nabrzeże  Zażółć gęślą jaźń",
        "Échelle du HUD : {0}%  Front de mer  œuvre",
        "Escala del HUD: {0}%  Paseo marítimo  ¿Señal?",
        "Escala do HUD: {0}%  Orla  ação",
        "Масштаб ІЛС: {0}%  Набережна  Ґанок їжак",
        "HUD-i skaala: {0}%  Sadamakallas  šõäöü",
        "HUD-mittakaava: {0}%  Ranta  äö",
        "← ↑ → ↓  ✓  ●  ×  ·  …  —  „“ «»",
    };
}

TEST(FontStack, FindsBothSystemFonts)
{
    const FontFiles files = FontStack::LocateSystemFonts();
    EXPECT_NE(files.Primary.find("DejaVuSans.ttf"), std::string::npos);
    EXPECT_NE(files.Fallback.find("NotoSansCJK"), std::string::npos);
    EXPECT_EQ(SystemFonts().FaceCount(), 2);
}

// The text itself is the failure message, so a missing glyph can be traced to its language.
TEST(FontStack, EverySampleLanguageHasAllItsGlyphs)
{
    for (const std::string& text : SampleTexts)
        EXPECT_EQ(Escaped(SystemFonts().MissingGlyphs(DecodeUtf8(text))), "") << text;
}

#if TERVALON_HAVE_LABEL_TABLE
// Runs over the whole label table, row by row and language by language, so a new label is covered
// without a change here. An empty table fails at once; otherwise the loops would pass without
// checking anything.
TEST(FontStack, EveryLabelInEveryLanguageHasAllItsGlyphs)
{
    const auto rows = Tervalon::Harbour::HarbourLabelRows();
    ASSERT_FALSE(rows.empty());
    for (const Tervalon::Harbour::HarbourLabelRow& row : rows)
    {
        for (int column = 0; column < Tervalon::Harbour::LabelLanguages; ++column)
        {
            const char* text = row.Text[column];
            // Asserted rather than expected, so that a null text ends the test before it is
            // decoded or printed.
            ASSERT_NE(text, nullptr) << row.Key << " column " << column;
            const std::u32string codePoints = DecodeUtf8(text);
            EXPECT_EQ(Escaped(SystemFonts().MissingGlyphs(codePoints)), "") << row.Key << " column " << column << ": " << text;
            // An empty label has no missing glyphs and would pass the check above; its zero width
            // is caught here.
            EXPECT_GT(SystemFonts().Measure(codePoints, 1.0f).Width, 0.0f) << row.Key << " column " << column;
        }
    }
}
#endif

// U+E000 occurs twice in the input but once in the answer, so each missing code point is reported
// once, in order of first appearance. Line breaks and tabs have no glyph either, yet they must not
// be reported.
TEST(FontStack, ReportsGlyphsNoFontHolds)
{
    // A private-use code point and an unassigned plane-15 one are in neither font.
    EXPECT_EQ(SystemFonts().MissingGlyphs(U"a\uE000b\U000F0001\uE000"), std::u32string(U"\uE000\U000F0001"));
    EXPECT_EQ(SystemFonts().MissingGlyphs(U"line\none\ttab"), U"");
}

TEST(FontStack, MeasuresLinearlyInScaleAndByLines)
{
    const FontStack& fonts = SystemFonts();
    const TextExtent one = fonts.Measure(U"Waterfront 滨水区", 1.0f);
    const TextExtent two = fonts.Measure(U"Waterfront 滨水区", 2.0f);
    EXPECT_GT(one.Width, 100.0f);
    EXPECT_FLOAT_EQ(two.Width, one.Width * 2);
    EXPECT_FLOAT_EQ(two.Height, one.Height * 2);
    EXPECT_FLOAT_EQ(one.Height, fonts.LineHeight());

    // The short line "ab" must not affect the width: a text is as wide as its widest line and as
    // high as its number of lines, here two.
    const TextExtent lines = fonts.Measure(U"ab\nWaterfront 滨水区", 1.0f);
    EXPECT_FLOAT_EQ(lines.Width, one.Width);
    EXPECT_FLOAT_EQ(lines.Height, one.Height * 2);

    // A scale of zero or less gives an empty extent, not a negative or mirrored one.
    for (float scale : {0.0f, -1.0f})
    {
        EXPECT_EQ(fonts.Measure(U"text", scale).Width, 0.0f);
        EXPECT_EQ(fonts.Measure(U"text", scale).Height, 0.0f);
    }
    EXPECT_EQ(fonts.Measure(U"", 1.0f).Width, 0.0f);
}

TEST(FontStack, CjkFallbackGlyphsAreWiderThanLatinOnes)
{
    // A CJK ideograph is a full em; that it measures so shows the fallback font was used.
    EXPECT_NEAR(SystemFonts().Advance(U'区'), static_cast<float>(FontStack::DefaultPixelSize), 0.5f);
    EXPECT_LT(SystemFonts().Advance(U'i'), SystemFonts().Advance(U'区') / 2);
}

TEST(FontStack, KerningPullsPairsTogetherAndLayoutAgreesWithMeasure)
{
    const FontStack& fonts = SystemFonts();
    EXPECT_LT(fonts.Kerning(U'T', U'o'), -1.0f);
    EXPECT_EQ(fonts.Kerning(U'T', U'区'), 0.0f) << "no kerning across fonts";
    // The pair's negative kerning has to reach Measure, which makes "To" narrower than its two
    // advances added up.
    EXPECT_LT(fonts.Measure(U"To", 1).Width, fonts.Advance(U'T') + fonts.Advance(U'o'));

    const std::u32string text = U"AVATAR To\nWaterfront";
    const std::vector<PlacedGlyph> placed = fonts.Layout(text, 1.5f);
    // The text has 20 code points, and the line break is the one that gets no glyph, which leaves
    // 19. Spaces do get an entry, so "AVATAR To" fills indices 0 to 8 and its final o is
    // placed[8].
    ASSERT_EQ(placed.size(), text.size() - 1);
    EXPECT_EQ(placed.front().X, 0.0f);
    EXPECT_EQ(placed.back().Line, 1);
    // The last glyph of the first line ends where Measure says that line ends.
    const PlacedGlyph& lineEnd = placed[8];
    EXPECT_EQ(lineEnd.CodePoint, U'o');
    EXPECT_FLOAT_EQ(lineEnd.X + fonts.Advance(U'o') * 1.5f, fonts.Measure(U"AVATAR To", 1.5f).Width);
}

// Neither path gives a usable face. Measuring must still return positive sizes, so that layout
// keeps working, while rasterizing yields no coverage.
TEST(FontStack, WithoutFontsTextStillMeasures)
{
    const FontStack none(FontFiles{"", "/nonexistent/font.ttf"});
    EXPECT_EQ(none.FaceCount(), 0);
    EXPECT_GT(none.Measure(U"abc", 1.0f).Width, 0.0f);
    EXPECT_GT(none.LineHeight(), 0.0f);
    EXPECT_TRUE(none.Rasterize(U'a', 20).Coverage.empty());
}

TEST(GlyphAtlas, PacksGlyphsWithoutOverlapAndResetsWhenFull)
{
    // The small side is chosen so that the atlas runs out of room partway through the text; the
    // loop stops at the first glyph Find cannot place.
    GlyphAtlas atlas(SystemFonts(), 64);
    std::vector<AtlasGlyph> placed;
    const std::u32string text = U"ABCDEFGHKMNOPQRSWXYZ区水";
    bool filled = false;
    for (char32_t c : text)
    {
        AtlasGlyph glyph;
        if (!atlas.Find(c, 20, glyph))
        {
            filled = true;
            break;
        }
        ASSERT_GT(glyph.Width, 0);
        for (const AtlasGlyph& other : placed)
        {
            // Two rectangles are apart when one ends at or before the other's start on either
            // axis. Touching counts as apart: a glyph at X 11 clears one at X 1 that is 10 wide.
            const bool apart = glyph.X >= other.X + other.Width || other.X >= glyph.X + glyph.Width ||
                               glyph.Y >= other.Y + other.Height || other.Y >= glyph.Y + glyph.Height;
            EXPECT_TRUE(apart);
        }
        EXPECT_LE(glyph.X + glyph.Width, atlas.Side());
        EXPECT_LE(glyph.Y + glyph.Height, atlas.Side());
        placed.push_back(glyph);
    }
    EXPECT_TRUE(filled) << "a 64-texel atlas should not hold twenty-two 20-pixel glyphs";

    // Positions handed out before a Reset no longer hold, and the changed generation is how that
    // shows. The next glyph is packed from the start again, at 1, 1, which leaves a one-texel
    // margin at the top and left.
    const unsigned generation = atlas.Generation();
    atlas.Reset();
    EXPECT_NE(atlas.Generation(), generation);
    AtlasGlyph again;
    EXPECT_TRUE(atlas.Find(U'区', 20, again));
    EXPECT_EQ(again.X, 1);
    EXPECT_EQ(again.Y, 1);
}

TEST(GlyphAtlas, SpaceTakesNoTexels)
{
    GlyphAtlas atlas(SystemFonts(), 64);
    AtlasGlyph space;
    // Find succeeds for a glyph without ink, so a zero width must not be read as a full atlas. The
    // pen still moves on by the advance.
    ASSERT_TRUE(atlas.Find(U' ', 20, space));
    EXPECT_EQ(space.Width, 0);
    EXPECT_GT(SystemFonts().Advance(U' '), 0.0f);
}

// Only rows holding new ink need uploading again: a glyph added to an uploaded atlas marks its
// own rows, a reset marks the whole atlas.
TEST(GlyphAtlas, MarksOnlyTheRowsOfNewGlyphsForUpload)
{
    GlyphAtlas atlas(SystemFonts(), 256);
    EXPECT_EQ(atlas.DirtyRowCount(), 256) << "a new atlas is uploaded whole";
    AtlasGlyph first, second;
    ASSERT_TRUE(atlas.Find(U'A', 24, first));
    atlas.MarkUploaded();
    EXPECT_FALSE(atlas.IsDirty());
    ASSERT_TRUE(atlas.Find(U'A', 24, first));
    EXPECT_FALSE(atlas.IsDirty()) << "a glyph already placed changes nothing";
    // This is the first new ink since MarkUploaded, so the dirty range must be exactly the rows of
    // this glyph, from its Y for its Height.
    ASSERT_TRUE(atlas.Find(U'g', 24, second));
    EXPECT_EQ(atlas.FirstDirtyRow(), second.Y);
    EXPECT_EQ(atlas.DirtyRowCount(), second.Height);
    atlas.Reset();
    EXPECT_EQ(atlas.FirstDirtyRow(), 0);
    EXPECT_EQ(atlas.DirtyRowCount(), 256);
}

TEST(Utf32, DecodesBothEncodingsAndReplacesMalformedInput)
{
    // The characters take one, two, three and four bytes in UTF-8, and the last needs a surrogate
    // pair in UTF-16, so each encoded length is decoded once.
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE2\x86\x90\xF0\x9F\x98\x80"), U"aé←😀");
    EXPECT_EQ(DecodeUtf16(u"a\u00E9\u2190\U0001F600"), U"aé←😀");
    EXPECT_EQ(DecodeUtf8("\xC3"), U"\uFFFD");             // cut short
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");   // overlong
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80x"), U"\uFFFD\uFFFD\uFFFDx"); // encoded surrogate
    // A universal character name may not spell a surrogate, so the lone one is built from its
    // number. It becomes one replacement character, and the x after it must survive.
    EXPECT_EQ(DecodeUtf16(std::u16string(1, char16_t(0xD800)) + u"x"), U"\uFFFDx");
}
