/*
 * Draws a list of 2D canvas items with OpenGL, in list order, so later items cover earlier ones.
 * Draw turns items into coloured triangles that collect in Vertices; Flush uploads and draws them
 * as one batch. A batch has one kind of quad and one image, so a change of either flushes first,
 * as does a full glyph atlas. Image textures are cached by id across frames and deleted once they
 * have been idle long enough. Everything here needs the GL context to be current.
 */
#include "OpenGL/CanvasPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace Tervalon::Platform
{
    namespace
    {
        // These values serve both as indices into Programs and as KIND in the fragment shader, so
        // the three places must change together.
        enum : int
        {
            SolidKind = 0,
            GlyphKind = 1,
            TranslucentImageKind = 2,
            OpaqueImageKind = 3
        };

        // An image the HUD has not drawn for this many frames gives its texture back.
        constexpr std::uint64_t ImageIdleFrames = 120;
        // Glyphs are rasterised only within these pixel sizes; AddText stretches or shrinks the
        // quads for text scaled beyond them.
        constexpr int SmallestGlyphSize = 4;
        constexpr int LargestGlyphSize = 160;

        // Positions come in pixels with y pointing down. In a 1280 by 720 viewport, (0, 0) maps to
        // (-1, 1) and (1280, 720) to (1, -1).
        constexpr const char* VertexSource = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColour;
void main()
{
    vUv = aUv;
    vColour = aColour;
    gl_Position = vec4(aPosition.x / uViewport.x * 2.0 - 1.0, 1.0 - aPosition.y / uViewport.y * 2.0, 0.0, 1.0);
}
)";

        // One program per kind of quad: a software rasteriser runs every branch of a shader
        // for every pixel, so a shared one would sample both textures even for a plain panel.
        constexpr const char* FragmentSource = R"(
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uAtlas;
uniform sampler2D uImage;
out vec4 outColour;
void main()
{
#if KIND == 1
    outColour = vec4(vColour.rgb, vColour.a * texture(uAtlas, vUv).r);
#elif KIND == 2
    outColour = texture(uImage, vUv) * vColour;
#elif KIND == 3
    outColour = vec4(texture(uImage, vUv).rgb * vColour.rgb, vColour.a);
#else
    outColour = vColour;
#endif
}
)";

        std::string FragmentFor(int kind)
        {
            // GLSL wants the version directive ahead of everything else, so the define goes
            // between it and the shared source.
            return "#version 330 core\n#define KIND " + std::to_string(kind) + "\n" + FragmentSource;
        }

        // Blending happens on the encoded values. Alpha is coverage rather than light, so it is
        // clamped but not converted.
        Vec4f DisplayColour(const Vec4f& linear)
        {
            return {LinearToSrgb(linear[0]), LinearToSrgb(linear[1]), LinearToSrgb(linear[2]), std::clamp(linear[3], 0.0f, 1.0f)};
        }
    }

    float LinearToSrgb(float linear)
    {
        // Without the clamp a negative value would come out negative and one above 1 would exceed
        // full brightness. As an example, 0.5 becomes about 0.735.
        const float c = std::clamp(linear, 0.0f, 1.0f);
        return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
    }

    CanvasPass::CanvasPass(const FontStack& fonts)
        : Fonts(fonts), Atlas(fonts, 1024),
          Programs{GlProgram("canvas", VertexSource, FragmentFor(SolidKind).c_str()), GlProgram("canvas glyphs", VertexSource, FragmentFor(GlyphKind).c_str()),
                   GlProgram("canvas images", VertexSource, FragmentFor(TranslucentImageKind).c_str()),
                   GlProgram("canvas opaque images", VertexSource, FragmentFor(OpaqueImageKind).c_str())}
    {
        // Sampler units stay stored in a program, so setting them once is enough: the atlas is
        // read from unit 0 and images from unit 1.
        for (const GlProgram& program : Programs)
        {
            glUseProgram(program.Id());
            glUniform1i(program.Uniform("uAtlas"), 0);
            glUniform1i(program.Uniform("uImage"), 1);
        }
        glUseProgram(0);
        glGenVertexArrays(1, &Vao);
        glGenBuffers(1, &Buffer);
        // The vertex array records the attribute layout and the buffer each attribute reads, so
        // Draw only has to bind it again. The locations must match those in VertexSource.
        glBindVertexArray(Vao);
        glBindBuffer(GL_ARRAY_BUFFER, Buffer);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, X)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, U)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, R)));
        glBindVertexArray(0);

        glGenTextures(1, &AtlasTexture);
        glBindTexture(GL_TEXTURE_2D, AtlasTexture);
        // The default minifying filter expects mipmaps; this texture has none and would be
        // incomplete with it.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Only reserves the storage, one byte per texel. UploadAtlas fills in rows as glyphs
        // arrive.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Atlas.Side(), Atlas.Side(), 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    }

    CanvasPass::~CanvasPass()
    {
        for (auto& [id, image] : Images)
            glDeleteTextures(1, &image.Texture);
        glDeleteTextures(1, &AtlasTexture);
        glDeleteBuffers(1, &Buffer);
        glDeleteVertexArrays(1, &Vao);
    }

    void CanvasPass::Draw(const std::vector<CanvasItem>& items, int width, int height)
    {
        // Counted before the early return, so the idle age of images also grows over frames that
        // draw nothing.
        ++FrameNumber;
        if (!IsValid() || width <= 0 || height <= 0)
            return;
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque target stays opaque: a source alpha of 0.5
        // over 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Uniforms belong to a program, so each one needs the current size.
        for (const GlProgram& program : Programs)
        {
            glUseProgram(program.Id());
            glUniform2f(program.Uniform("uViewport"), static_cast<float>(width), static_cast<float>(height));
        }
        glBindVertexArray(Vao);
        // Other drawing may have changed unit 1 since the last frame, so the first image must bind
        // afresh.
        BoundImage = 0;
        for (const CanvasItem& item : items)
        {
            const Vec4f colour = DisplayColour(item.Color);
            switch (item.Type)
            {
            case CanvasItem::Kind::Rect:
                if (item.W > 0 && item.H > 0)
                    AddQuad(item.X, item.Y, item.X + item.W, item.Y + item.H, 0, 0, 0, 0, colour, SolidKind);
                break;
            case CanvasItem::Kind::Line:
                AddLine(item, colour);
                break;
            case CanvasItem::Kind::Text:
                AddText(item, colour);
                break;
            case CanvasItem::Kind::Texture:
                AddTexture(item, colour);
                break;
            }
        }
        // The last batch is still queued and needs the vertex array and blending set above.
        Flush();
        glBindVertexArray(0);
        glDisable(GL_BLEND);
        ForgetUnusedImages();
    }

    void CanvasPass::BeginKind(int kind)
    {
        // Has to flush before BatchKind changes, since Flush picks the program by it. Quads of the
        // same kind in a row share a draw call.
        if (kind != BatchKind)
            Flush();
        BatchKind = kind;
    }

    void CanvasPass::AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const Vec4f& c, int kind)
    {
        BeginKind(kind);
        const Vertex corners[4] = {
            {x0, y0, u0, v0, c[0], c[1], c[2], c[3]},
            {x1, y0, u1, v0, c[0], c[1], c[2], c[3]},
            {x1, y1, u1, v1, c[0], c[1], c[2], c[3]},
            {x0, y1, u0, v1, c[0], c[1], c[2], c[3]},
        };
        // Two triangles that share the diagonal from corner 0 to corner 2, six vertices per quad,
        // because there is no index buffer.
        for (int index : {0, 1, 2, 0, 2, 3})
            Vertices.push_back(corners[index]);
    }

    void CanvasPass::AddLine(const CanvasItem& item, const Vec4f& c)
    {
        const float dx = item.X1 - item.X, dy = item.Y1 - item.Y;
        const float length = std::sqrt(dx * dx + dy * dy);
        // A line without length has no direction, and the division below would be by zero.
        if (length <= 0)
            return;
        // Lines thinner than a pixel are widened to one so that they don't drop out.
        const float half = std::max(item.Thickness, 1.0f) * 0.5f;
        // The line's normal, scaled to half its thickness. From (0, 0) to (10, 0) with thickness 2
        // it is (0, 1), so the quad spans y from -1 to 1.
        const float nx = -dy / length * half, ny = dx / length * half;
        BeginKind(SolidKind);
        const Vertex corners[4] = {
            {item.X + nx, item.Y + ny, 0, 0, c[0], c[1], c[2], c[3]},
            {item.X1 + nx, item.Y1 + ny, 0, 0, c[0], c[1], c[2], c[3]},
            {item.X1 - nx, item.Y1 - ny, 0, 0, c[0], c[1], c[2], c[3]},
            {item.X - nx, item.Y - ny, 0, 0, c[0], c[1], c[2], c[3]},
        };
        for (int index : {0, 1, 2, 0, 2, 3})
            Vertices.push_back(corners[index]);
    }

    void CanvasPass::AddText(const CanvasItem& item, const Vec4f& colour)
    {
        // Written as a negation so that a NaN scale is rejected too.
        if (!(item.Scale > 0) || item.Text.empty())
            return;
        // Glyphs are rasterised near their final size instead of being stretched from one size.
        // With a base size of 20, a scale of 1.52 wants 30.4 pixels and takes 30; toScreen then
        // makes up the rest with 30.4 / 30.
        const int pixelSize = std::clamp(static_cast<int>(std::lround(static_cast<float>(Fonts.BasePixelSize()) * item.Scale)), SmallestGlyphSize, LargestGlyphSize);
        const float toScreen = item.Scale * static_cast<float>(Fonts.BasePixelSize()) / static_cast<float>(pixelSize);
        const float side = static_cast<float>(Atlas.Side());
        float baseline = item.Y + Fonts.Ascent() * item.Scale;
        if (std::abs(item.Scale - 1.0f) < 1e-4f)
            baseline = std::round(baseline); // whole pixels keep unscaled text crisp
        for (const PlacedGlyph& placed : Fonts.Layout(item.Text, item.Scale))
        {
            AtlasGlyph glyph;
            if (!Atlas.Find(placed.CodePoint, pixelSize, glyph))
            {
                // Full: draw what is queued with the current texels, then start over.
                Flush();
                Atlas.Reset();
                // A glyph that fails even after the reset is emptied, and its zero width skips it
                // below.
                if (!Atlas.Find(placed.CodePoint, pixelSize, glyph))
                    glyph = {};
            }
            // Layout has already placed the other glyphs, so leaving one out moves none of them.
            if (glyph.Width == 0)
                continue;
            // The pen position is rounded to a whole pixel before the glyph's own offset is added.
            // Top counts upwards from the baseline while y grows downwards, so it is subtracted
            // below.
            const float x0 = std::round(item.X + placed.X) + static_cast<float>(glyph.Left) * toScreen;
            const float y0 = baseline + Fonts.LineHeight() * item.Scale * static_cast<float>(placed.Line) - static_cast<float>(glyph.Top) * toScreen;
            AddQuad(x0, y0, x0 + static_cast<float>(glyph.Width) * toScreen, y0 + static_cast<float>(glyph.Height) * toScreen,
                    static_cast<float>(glyph.X) / side, static_cast<float>(glyph.Y) / side,
                    static_cast<float>(glyph.X + glyph.Width) / side, static_cast<float>(glyph.Y + glyph.Height) / side, colour, GlyphKind);
        }
    }

    void CanvasPass::AddTexture(const CanvasItem& item, const Vec4f& colour)
    {
        if (!(item.W > 0 && item.H > 0))
            return;
        const GLuint texture = ImageTexture(item);
        if (!texture)
            return;
        // Queued quads sample whatever unit 1 holds when they are drawn, so they must be flushed
        // before another texture is bound there.
        if (texture != BoundImage)
        {
            Flush();
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, texture);
            BoundImage = texture;
        }
        AddQuad(item.X, item.Y, item.X + item.W, item.Y + item.H, item.U, item.V, item.U + item.UL, item.V + item.VL, colour,
                item.Translucent ? TranslucentImageKind : OpaqueImageKind);
    }

    GLuint CanvasPass::ImageTexture(const CanvasItem& item)
    {
        auto it = Images.find(item.TextureId);
        // Without pixels a cached texture is used even if its revision differs, as there is
        // nothing to upload in its place.
        if (it != Images.end() && (it->second.Revision == item.TextureRevision || !item.TexturePixels))
        {
            it->second.LastFrame = FrameNumber;
            return it->second.Texture;
        }
        // Zero tells AddTexture to skip the item; no cache entry is made.
        if (!item.TexturePixels || item.TextureWidth <= 0 || item.TextureHeight <= 0)
            return 0;
        if (it == Images.end())
        {
            it = Images.emplace(item.TextureId, Image{}).first;
            glGenTextures(1, &it->second.Texture);
        }
        Image& image = it->second;
        image.LastFrame = FrameNumber;
        image.Revision = item.TextureRevision;
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, image.Texture);
        UploadImage(item);
        // Puts back the texture that the queued quads expect, since uploading had to bind this one
        // to the same unit. AddTexture then flushes before it switches.
        glBindTexture(GL_TEXTURE_2D, BoundImage);
        return image.Texture;
    }

    void CanvasPass::UploadImage(const CanvasItem& item)
    {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, item.TextureWidth, item.TextureHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, item.TexturePixels);
        // Has to follow the upload of the base level it is built from; the minifying filter set
        // below reads these levels when an image is drawn smaller than its size.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    void CanvasPass::UploadAtlas()
    {
        glActiveTexture(GL_TEXTURE0);
        // Bound even when nothing is dirty, because the coming draw reads unit 0. This leaves unit
        // 0 active, so the image code selects unit 1 itself each time.
        glBindTexture(GL_TEXTURE_2D, AtlasTexture);
        if (!Atlas.IsDirty())
            return;
        // Only the rows that took new glyphs; a whole upload is a megabyte.
        const int first = Atlas.FirstDirtyRow();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Sends full-width rows. With a side of 1024, a first dirty row of 10 starts at byte 10240
        // of the texels.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, Atlas.Side(), Atlas.DirtyRowCount(), GL_RED, GL_UNSIGNED_BYTE,
                        Atlas.Texels().data() + static_cast<std::ptrdiff_t>(first) * Atlas.Side());
        Atlas.MarkUploaded();
    }

    void CanvasPass::Flush()
    {
        // An empty queue makes this a no-op, so callers can flush before any state change without
        // checking.
        if (Vertices.empty())
            return;
        UploadAtlas();
        glBindBuffer(GL_ARRAY_BUFFER, Buffer);
        // Gives the buffer new storage for each batch, so the driver need not wait for earlier
        // draws that still read the old contents.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(Vertices.size() * sizeof(Vertex)), Vertices.data(), GL_STREAM_DRAW);
        glUseProgram(Programs[static_cast<size_t>(BatchKind)].Id());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(Vertices.size()));
        // Keeps the vector's capacity, so later batches can reuse the memory.
        Vertices.clear();
    }

    void CanvasPass::ForgetUnusedImages()
    {
        for (auto it = Images.begin(); it != Images.end();)
        {
            // An image last drawn in frame 100 survives frame 220 and is deleted in frame 221.
            // Drawing it again afterwards needs its pixels once more.
            if (FrameNumber - it->second.LastFrame > ImageIdleFrames)
            {
                glDeleteTextures(1, &it->second.Texture);
                it = Images.erase(it);
            }
            else
                ++it;
        }
    }
}
