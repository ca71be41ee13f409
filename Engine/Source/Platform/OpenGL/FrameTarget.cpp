/*
 * Keeps a colour texture and a depth renderbuffer behind one framebuffer, and rebuilds all three
 * when another size is asked for. Bind is the way in; Release deletes the GL objects for a resize,
 * a failure and destruction alike. Both need the owning context current.
 */
#include "OpenGL/FrameTarget.h"

#include <cstdio>

namespace Tervalon::Platform
{
    FrameTarget::~FrameTarget()
    {
        Release();
    }

    void FrameTarget::Release()
    {
        if (Fbo)
            glDeleteFramebuffers(1, &Fbo);
        if (Colour)
            glDeleteTextures(1, &Colour);
        if (Depth)
            glDeleteRenderbuffers(1, &Depth);
        // Zeroed names make a second Release do nothing and send the next Bind down the rebuilding
        // path.
        Fbo = Colour = Depth = 0;
        SizeX = SizeY = 0;
    }

    bool FrameTarget::Bind(int width, int height)
    {
        // An empty size fails before the old storage is touched, so a frame already held stays
        // readable.
        if (width <= 0 || height <= 0)
            return false;
        if (Fbo && width == SizeX && height == SizeY)
        {
            glBindFramebuffer(GL_FRAMEBUFFER, Fbo);
            return true;
        }
        Release();
        glGenFramebuffers(1, &Fbo);
        glGenTextures(1, &Colour);
        glGenRenderbuffers(1, &Depth);
        glBindTexture(GL_TEXTURE_2D, Colour);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindRenderbuffer(GL_RENDERBUFFER, Depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, Fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Colour, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, Depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        {
            std::fprintf(stderr, "Renderer: cannot make a %dx%d frame target\n", width, height);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            Release();
            return false;
        }
        // The size is recorded only for a complete framebuffer; after a failure it stays 0 and the
        // next Bind tries again.
        SizeX = width;
        SizeY = height;
        return true;
    }
}
