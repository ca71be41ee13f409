#pragma once

#include "OpenGL/GlRenderer.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

struct SDL_Window;

namespace Tervalon::Platform
{
    // Whether the OpenGL renderer string names one of Mesa's rasterisers that run on the CPU.
    bool IsSoftwareRasteriser(std::string_view renderer);

    // Shows finished frames in the window from a thread of its own, for OpenGL drivers that
    // rasterise on the CPU. Their swap waits until everything queued is drawn, so a swap on
    // the render thread keeps the next frame from being drawn while this one is; here the
    // frame is read out of its texture (a plain copy, nothing left to draw) through a context
    // that shares the renderer's textures, and put in the window as pixels.
    // The thread never queues drawing of its own: with Mesa's llvmpipe (22.3), two contexts
    // sending drawing to the device at once crash it.
    class WindowPresenter
    {
    public:
        // Null, with the reason, when the context cannot be made current on the thread. The
        // context is current on contextHost (a hidden window); frames go to window.
        static std::unique_ptr<WindowPresenter> Start(SDL_Window* window, SDL_Window* contextHost, void* context, std::string& error);
        ~WindowPresenter();
        WindowPresenter(const WindowPresenter&) = delete;
        WindowPresenter& operator=(const WindowPresenter&) = delete;

        // Queues a finished frame (its colour texture and size) and answers its ticket at once.
        std::uint64_t Show(const HandedFrame& frame);
        // Blocks until the frame with that ticket has been read out of its texture.
        void WaitShown(std::uint64_t ticket);

    private:
        WindowPresenter(SDL_Window* window, SDL_Window* contextHost, void* context) : Window(window), Host(contextHost), Context(context) {}
        void Loop();
        void Copy(const HandedFrame& frame);

        SDL_Window* Window;
        SDL_Window* Host;
        void* Context;
        std::thread Thread;
        std::mutex Lock;
        std::condition_variable Changed;
        std::deque<std::pair<std::uint64_t, HandedFrame>> Queue;
        std::uint64_t Issued = 0;
        std::uint64_t Shown = 0;
        bool Started = false;
        bool Failed = false;
        bool Stopping = false;
        bool ReportedNoSurface = false;
        std::string Error;
        GLuint ReadFramebuffer = 0;
    };
}
