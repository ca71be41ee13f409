#pragma once

#include "OpenGL/GlProgram.h"
#include "OpenGL/RenderScene.h"
#include "Text/GlyphAtlas.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <unordered_map>
#include <vector>

namespace Tervalon::Platform
{
    // Linear 0..1 colour to its sRGB display value.
    float LinearToSrgb(float linear);

    // Draws the HUD's items in order over the frame, alpha-blended, in batches of quads
    // that break only when the image or the kind of quad changes.
    class CanvasPass
    {
    public:
        explicit CanvasPass(const FontStack& fonts);
        ~CanvasPass();
        CanvasPass(const CanvasPass&) = delete;
        CanvasPass& operator=(const CanvasPass&) = delete;

        bool IsValid() const
        {
            return std::all_of(std::begin(Programs), std::end(Programs), [](const GlProgram& p) { return p.IsValid(); });
        }
        void Draw(const std::vector<CanvasItem>& items, int width, int height);
        // Images held on the GPU; ones the HUD stopped drawing are let go after a while.
        std::size_t CachedImageCount() const { return Images.size(); }

    private:
        struct Vertex
        {
            float X, Y, U, V;
            float R, G, B, A;
        };
        struct Image
        {
            GLuint Texture = 0;
            std::uint64_t Revision = 0;
            std::uint64_t LastFrame = 0;
        };

        // Quads of another kind start a new batch, drawn with that kind's program.
        void BeginKind(int kind);
        void AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const Vec4f& colour, int kind);
        void AddLine(const CanvasItem& item, const Vec4f& colour);
        void AddText(const CanvasItem& item, const Vec4f& colour);
        void AddTexture(const CanvasItem& item, const Vec4f& colour);
        GLuint ImageTexture(const CanvasItem& item);
        static void UploadImage(const CanvasItem& item);
        void Flush();
        void UploadAtlas();
        void ForgetUnusedImages();

        const FontStack& Fonts;
        GlyphAtlas Atlas;
        GlProgram Programs[4];
        int BatchKind = 0;
        GLuint Vao = 0;
        GLuint Buffer = 0;
        GLuint AtlasTexture = 0;
        GLuint BoundImage = 0;
        std::vector<Vertex> Vertices;
        std::unordered_map<std::uint64_t, Image> Images;
        std::uint64_t FrameNumber = 0;
    };
}
