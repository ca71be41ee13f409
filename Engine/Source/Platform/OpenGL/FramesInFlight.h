#pragma once

#include "OpenGL/Gl.h"

#include <array>
#include <cstddef>

namespace Tervalon::Platform
{
    // Bounds how many frames the driver may queue ahead of the GPU. Nothing throttles an
    // offscreen surface the way a swap chain does, so without it the driver keeps every
    // frame's commands and memory grows without limit.
    class FramesInFlight
    {
    public:
        static constexpr std::size_t Limit = 2;

        FramesInFlight() = default;
        ~FramesInFlight();
        FramesInFlight(const FramesInFlight&) = delete;
        FramesInFlight& operator=(const FramesInFlight&) = delete;

        // Marks the end of a frame; waits until no more than Limit frames are unfinished.
        void EndFrame();
        std::size_t Pending() const { return Count; }

    private:
        // Oldest first, Count of them live.
        std::array<GLsync, Limit + 1> Fences{};
        std::size_t Count = 0;
    };
}
