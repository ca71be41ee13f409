/*
 * Composes a frame, the world first and then the canvas over it, in one of a ring of buffers.
 * Render leaves the result in the Current slot, from where it can be read back, copied to the
 * window or handed on with a fence. Handing on only marks the slot as taken; the next Render moves
 * to the following one, so the composed frame stays reachable in between. A frame that failed, as
 * LastFrameOk records, is not handed on.
 */
#include "OpenGL/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Tervalon::Platform
{
    GlRenderer::GlRenderer(const FontStack& fonts)
        : Canvas(fonts)
    {
    }

    bool GlRenderer::IsValid() const
    {
        return Scene.IsValid() && Canvas.IsValid();
    }

    // When DrawWorld fails the canvas is skipped, yet the answer may still hold owners, because
    // the scene can be drawn before the composed target fails to bind.
    std::vector<std::uint64_t> GlRenderer::Render(const RenderScene& scene, const std::vector<CanvasItem>& canvas, int width, int height, float renderScale)
    {
        std::vector<std::uint64_t> seen;
        if (HandedOver)
        {
            Current = NextComposeSlot();
            HandedOver = false;
        }
        LastFrameOk = DrawWorld(scene, width, height, renderScale, seen);
        if (!LastFrameOk)
            return seen;
        Canvas.Draw(canvas, width, height);
        LastFrameOk = NoDeviceErrors();
        return seen;
    }

    bool GlRenderer::DrawWorld(const RenderScene& scene, int width, int height, float renderScale, std::vector<std::uint64_t>& seen)
    {
        FrameTarget& composeTarget = ComposeTargets[static_cast<size_t>(Current)];
        // A NaN or infinite scale counts as full size. At 0.5 a 1920x1080 viewport gets a 960x540
        // world, and the floor of 1 below keeps a tiny viewport from rounding to an empty target.
        const float scale = std::clamp(std::isfinite(renderScale) ? renderScale : 1.0f, 0.1f, 1.0f);
        const int sceneWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
        const int sceneHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
        if (sceneWidth == width && sceneHeight == height)
        {
            // Full resolution: the world goes straight into the composed frame.
            if (!composeTarget.Bind(width, height))
                return false;
            seen = Scene.Draw(scene, width, height);
            return true;
        }
        if (!SceneTarget.Bind(sceneWidth, sceneHeight))
            return false;
        seen = Scene.Draw(scene, sceneWidth, sceneHeight);
        if (!composeTarget.Bind(width, height))
            return false;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, SceneTarget.Framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, composeTarget.Framebuffer());
        glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        // The blit needed separate read and draw bindings; this joins them again, so the canvas
        // lands on the composed frame.
        glBindFramebuffer(GL_FRAMEBUFFER, composeTarget.Framebuffer());
        return true;
    }

    bool GlRenderer::NoDeviceErrors()
    {
        bool ok = true;
        // glGetError hands out one flag at a time, so it is asked until none is left. Only running
        // out of memory or losing the context fails the frame; the first other error is printed
        // and later ones pass silently.
        for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
        {
            if (error == GL_OUT_OF_MEMORY || error == GL_CONTEXT_LOST)
                ok = false;
            else if (!ReportedGlError)
            {
                ReportedGlError = true;
                std::fprintf(stderr, "Renderer: OpenGL error 0x%04x while drawing a frame\n", error);
            }
        }
        return ok;
    }

    bool GlRenderer::ReadComposedFrame(PixelOrder order, FramePixels& out) const
    {
        const FrameTarget& composed = Composed();
        const int width = composed.Width(), height = composed.Height();
        if (width <= 0 || height <= 0)
            return false;
        const size_t row = static_cast<size_t>(width) * 4;
        out.Bytes.resize(row * static_cast<size_t>(height));
        // Errors left from earlier calls are cleared, so the check after the read answers for this
        // read alone.
        while (glGetError() != GL_NO_ERROR)
        {
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, composed.Framebuffer());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, order == PixelOrder::Bgra ? GL_BGRA : GL_RGBA, GL_UNSIGNED_BYTE, out.Bytes.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        if (glGetError() != GL_NO_ERROR)
            return false;
        out.Width = width;
        out.Height = height;
        // GL reads bottom row first; the frame is handed out top row first.
        std::vector<std::uint8_t> swap(row);
        // Rows are swapped in pairs from the outside in: with 5 rows, 0 trades with 4, 1 with 3,
        // and row 2 stays.
        for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        {
            std::uint8_t* a = out.Bytes.data() + static_cast<size_t>(top) * row;
            std::uint8_t* b = out.Bytes.data() + static_cast<size_t>(bottom) * row;
            std::memcpy(swap.data(), a, row);
            std::memcpy(a, b, row);
            std::memcpy(b, swap.data(), row);
        }
        return true;
    }

    void GlRenderer::CopyToDefaultFramebuffer(int width, int height) const
    {
        const FrameTarget& composed = Composed();
        if (composed.Width() <= 0 || width <= 0 || height <= 0)
            return;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, composed.Framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, composed.Width(), composed.Height(), 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          width == composed.Width() && height == composed.Height() ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // Runs one frame behind: handing on slot 0 answers false, slot 1 then answers slot 0, and slot
    // 2 answers slot 1. The Render after that composes into slot 0 again, so a receiver can count
    // on its texture only until then.
    bool GlRenderer::HandOverComposedFrame(HandedFrame& finished)
    {
        const FrameTarget& composed = Composed();
        const bool composedOk = LastFrameOk && composed.Width() > 0;
        bool have = false;
        if (Unfinished.Ready)
        {
            // Drawn by now, or nearly: its commands went on a whole frame ago.
            glClientWaitSync(Unfinished.Ready, 0, GL_TIMEOUT_IGNORED);
            glDeleteSync(Unfinished.Ready);
            Unfinished.Ready = nullptr;
            finished = Unfinished;
            have = true;
        }
        // A failed frame keeps its slot for the next Render, but the frame waiting before it is
        // still handed out.
        if (!composedOk)
            return have;
        HandedOver = true;
        HandedFrame frame{Current, composed.ColourBuffer(), composed.Width(), composed.Height(), nullptr};
        frame.Ready = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        if (frame.Ready)
        {
            // Sent on now, so the device draws this frame while the next one is built.
            glFlush();
            // The flush above is what lets the next call wait on this fence without the flush bit.
            Unfinished = frame;
            return have;
        }
        // No fence to be had: this frame goes finished, and the one before it is dropped.
        glFinish();
        finished = frame;
        return true;
    }

    GlRenderer::~GlRenderer()
    {
        if (Unfinished.Ready)
            glDeleteSync(Unfinished.Ready);
    }
}
