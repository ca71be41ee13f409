#pragma once

#include "OpenGL/CanvasPass.h"
#include "OpenGL/FrameTarget.h"
#include "OpenGL/FramesInFlight.h"
#include "OpenGL/RenderScene.h"
#include "OpenGL/ScenePass.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Tervalon::Platform
{
    enum class PixelOrder
    {
        Rgba,
        Bgra
    };

    struct FramePixels
    {
        int Width = 0;
        int Height = 0;
        std::vector<std::uint8_t> Bytes; // 4 per pixel, top row first, opaque
    };

    // A composed frame handed on to be shown elsewhere: its buffer, its colour texture, and
    // while it may still be drawing, the fence after its last command.
    struct HandedFrame
    {
        int Slot = 0;
        GLuint Colour = 0;
        int Width = 0;
        int Height = 0;
        GLsync Ready = nullptr;
    };

    // One frame: the world at the render scale, stretched to the viewport, the canvas at
    // full resolution over it. The composed frame stays readable until the next one.
    class GlRenderer
    {
    public:
        explicit GlRenderer(const FontStack& fonts);
        ~GlRenderer();
        GlRenderer(const GlRenderer&) = delete;
        GlRenderer& operator=(const GlRenderer&) = delete;

        bool IsValid() const;
        // Whether the mesh is already on the GPU, so its data need not be handed over again.
        bool HasMesh(std::uint64_t meshId) const { return Scene.HasMesh(meshId); }
        std::size_t CachedImageCount() const { return Canvas.CachedImageCount(); }
        // Answers the owners of the meshes that were in view.
        std::vector<std::uint64_t> Render(const RenderScene& scene, const std::vector<CanvasItem>& canvas, int width, int height, float renderScale);
        bool ReadComposedFrame(PixelOrder order, FramePixels& out) const;
        // False after a frame the device could not make (out of memory, lost context).
        bool LastFrameSucceeded() const { return LastFrameOk; }
        // Copies the composed frame to the window's back buffer of that size.
        void CopyToDefaultFramebuffer(int width, int height) const;
        // Ends a frame nobody swaps (offscreen): waits while more than two are unfinished.
        void EndUnswappedFrame() { InFlight.EndFrame(); }

        // Frames handed on are composed in turn into one of these buffers, so the next frame
        // is drawn while the last ones are still being shown.
        static constexpr int ComposeSlots = 3;
        // The buffer the next Render composes into.
        int NextComposeSlot() const { return HandedOver ? (Current + 1) % ComposeSlots : Current; }
        // Hands the composed frame on and sends its commands to the device; the next Render
        // composes into the next buffer. Answers the frame handed on before it once that one
        // is finished (waiting for it here, on this context's own fence); false when none is.
        bool HandOverComposedFrame(HandedFrame& finished);

    private:
        // The world at the render scale, into the composed frame; false when a target fails.
        bool DrawWorld(const RenderScene& scene, int width, int height, float renderScale, std::vector<std::uint64_t>& seen);
        // False for errors that mean the device could not make the frame.
        bool NoDeviceErrors();

        ScenePass Scene;
        CanvasPass Canvas;
        FrameTarget SceneTarget;
        const FrameTarget& Composed() const { return ComposeTargets[static_cast<size_t>(Current)]; }
        std::array<FrameTarget, ComposeSlots> ComposeTargets;
        int Current = 0;
        bool HandedOver = false;
        HandedFrame Unfinished;
        FramesInFlight InFlight;
        bool LastFrameOk = true;
        bool ReportedGlError = false;
    };
}
