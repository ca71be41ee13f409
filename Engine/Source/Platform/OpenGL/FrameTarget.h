#pragma once

#include "OpenGL/Gl.h"

namespace Tervalon::Platform
{
    // An offscreen colour (RGBA8, display values) + depth framebuffer that follows the size asked of it.
    class FrameTarget
    {
    public:
        FrameTarget() = default;
        ~FrameTarget();
        FrameTarget(const FrameTarget&) = delete;
        FrameTarget& operator=(const FrameTarget&) = delete;

        // Binds it for drawing, (re)creating the storage when the size changed.
        bool Bind(int width, int height);
        GLuint Framebuffer() const { return Fbo; }
        GLuint ColourBuffer() const { return Colour; }
        int Width() const { return SizeX; }
        int Height() const { return SizeY; }

    private:
        void Release();

        GLuint Fbo = 0;
        GLuint Colour = 0;
        GLuint Depth = 0;
        int SizeX = 0;
        int SizeY = 0;
    };
}
