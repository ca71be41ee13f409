#include "OpenGL/FramesInFlight.h"

#include <algorithm>

namespace Tervalon::Platform
{
    FramesInFlight::~FramesInFlight()
    {
        for (std::size_t i = 0; i < Count; ++i)
            glDeleteSync(Fences[i]);
    }

    void FramesInFlight::EndFrame()
    {
        GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        if (!fence)
        {
            // No fence to be had: finishing the frame bounds the queue just as well.
            glFinish();
            return;
        }
        Fences[Count++] = fence;
        if (Count <= Limit)
        {
            glFlush();
            return;
        }
        // The flush bit sends this frame's commands on, so the wait cannot stall on them.
        glClientWaitSync(Fences[0], GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
        glDeleteSync(Fences[0]);
        std::rotate(Fences.begin(), Fences.begin() + 1, Fences.begin() + static_cast<std::ptrdiff_t>(Count));
        --Count;
    }
}
