#pragma once

#include "OpenGL/Gl.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct SDL_Window;

namespace Tervalon::Platform
{
    // A composed frame handed to the window: its colour buffer, and the fence after its last
    // command, so the copy waits for the frame and nothing else.
    struct PresentRequest
    {
        GLuint Colour = 0;
        int SourceWidth = 0;
        int SourceHeight = 0;
        int Width = 0;
        int Height = 0;
        GLsync Ready = nullptr;
    };

    // Copies finished frames to the window and swaps on a thread of its own, with a context
    // that shares the renderer's objects. The swap waits for its frame to be complete; here
    // that wait no longer holds up the next frame, whose drawing overlaps it.
    class WindowPresenter
    {
    public:
        // Null, with the reason, when the context cannot be made current on the thread.
        static std::unique_ptr<WindowPresenter> Start(SDL_Window* window, void* context, std::string& error);
        ~WindowPresenter();
        WindowPresenter(const WindowPresenter&) = delete;
        WindowPresenter& operator=(const WindowPresenter&) = delete;

        // Queues the frame and answers its ticket at once; the presenter owns the fence.
        std::uint64_t Show(const PresentRequest& request);
        // Blocks until the frame with that ticket has been copied out of its colour buffer.
        void WaitShown(std::uint64_t ticket);
        // Runs the job on the presenter's thread, where its context is current (swap interval).
        int Run(const std::function<int()>& job);

    private:
        WindowPresenter(SDL_Window* window, void* context) : Window(window), Context(context) {}
        void Loop();
        void Copy(const PresentRequest& request);

        SDL_Window* Window;
        void* Context;
        std::thread Thread;
        std::mutex Lock;
        std::condition_variable Changed;
        std::deque<std::pair<std::uint64_t, PresentRequest>> Queue;
        const std::function<int()>* Job = nullptr;
        int JobResult = 0;
        std::uint64_t Issued = 0;
        std::uint64_t Shown = 0;
        bool Started = false;
        bool Failed = false;
        bool Stopping = false;
        std::string Error;
        GLuint ReadFramebuffer = 0;
    };
}
