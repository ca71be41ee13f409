/*
 * Runs a thread that takes finished frames from a queue, reads each out of its texture and puts
 * the pixels in the window. Show queues a frame and hands back a rising ticket; the thread copies
 * frames in that order and moves Shown up to the ticket, which is what WaitShown waits for. One
 * mutex guards the queue, counters and state flags, and one condition variable carries every
 * change between the threads. The GL work stays on the presenter's thread, where its context is
 * current.
 */
#include "Sdl/WindowPresenter.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <vector>

namespace Tervalon::Platform
{
    // Looks for the name anywhere in the string, as drivers add details around it: "llvmpipe (LLVM
    // 15.0.7, 256 bits)" matches. The match is case-sensitive.
    bool IsSoftwareRasteriser(std::string_view renderer)
    {
        for (std::string_view name : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
            if (renderer.find(name) != std::string_view::npos)
                return true;
        return false;
    }

    std::unique_ptr<WindowPresenter> WindowPresenter::Start(SDL_Window* window, SDL_Window* contextHost, void* context, std::string& error)
    {
        std::unique_ptr<WindowPresenter> presenter(new WindowPresenter(window, contextHost, context));
        try
        {
            presenter->Thread = std::thread([p = presenter.get()] { p->Loop(); });
        }
        catch (const std::system_error& e)
        {
            error = std::string("no thread for the window: ") + e.what();
            return nullptr;
        }
        std::unique_lock<std::mutex> hold(presenter->Lock);
        // Waits until the thread knows whether it got its context. The predicate covers a thread
        // that reported before this wait began.
        presenter->Changed.wait(hold, [&] { return presenter->Started || presenter->Failed; });
        if (presenter->Failed)
        {
            error = presenter->Error;
            hold.unlock();
            presenter->Thread.join();
            return nullptr;
        }
        return presenter;
    }

    WindowPresenter::~WindowPresenter()
    {
        {
            // Set under the lock, so Loop cannot miss it between testing its condition and going
            // to sleep. A copy under way is finished; frames still queued are dropped.
            std::lock_guard<std::mutex> hold(Lock);
            Stopping = true;
        }
        Changed.notify_all();
        if (Thread.joinable())
            Thread.join();
    }

    std::uint64_t WindowPresenter::Show(const HandedFrame& frame)
    {
        std::uint64_t ticket = 0;
        {
            std::lock_guard<std::mutex> hold(Lock);
            // The first ticket is 1, so a ticket of 0, as SlotTickets starts out, means nothing
            // was handed over and WaitShown returns at once.
            ticket = ++Issued;
            Queue.emplace_back(ticket, frame);
        }
        Changed.notify_all();
        return ticket;
    }

    void WindowPresenter::WaitShown(std::uint64_t ticket)
    {
        std::unique_lock<std::mutex> hold(Lock);
        // Frames are copied in ticket order, so one counter is enough: with Shown at 3, a wait for
        // ticket 2 does not block.
        Changed.wait(hold, [&] { return Shown >= ticket; });
    }

    void WindowPresenter::Loop()
    {
        // A context is current per thread, so this has to happen here and not in Start.
        // Framebuffer objects are not shared between contexts, so the thread also makes its own.
        const bool current = SDL_GL_MakeCurrent(Host, static_cast<SDL_GLContext>(Context)) == 0;
        if (current)
            glGenFramebuffers(1, &ReadFramebuffer);
        {
            std::lock_guard<std::mutex> hold(Lock);
            if (current)
                Started = true;
            else
            {
                Failed = true;
                // SDL keeps its error text per thread, so it is fetched here for Start to pass on.
                Error = std::string("window context: ") + SDL_GetError();
            }
        }
        Changed.notify_all();
        if (!current)
        {
            SDL_TLSCleanup();
            return;
        }
        std::unique_lock<std::mutex> hold(Lock);
        for (;;)
        {
            Changed.wait(hold, [&] { return Stopping || !Queue.empty(); });
            if (Stopping)
                break;
            const auto [ticket, frame] = Queue.front();
            Queue.pop_front();
            // Copies without the lock, so the render thread can go on queueing frames meanwhile.
            hold.unlock();
            Copy(frame);
            hold.lock();
            // Moves on even when Copy showed nothing, or the render thread would wait forever for
            // that buffer.
            Shown = ticket;
            Changed.notify_all();
        }
        // Dropped frames count as shown, which frees a caller still waiting for one.
        Shown = Issued;
        Changed.notify_all();
        hold.unlock();
        glDeleteFramebuffers(1, &ReadFramebuffer);
        SDL_GL_MakeCurrent(Host, nullptr);
        // SDL keeps the current context per thread; a thread it did not start must let go itself.
        SDL_TLSCleanup();
    }

    void WindowPresenter::Copy(const HandedFrame& frame)
    {
        // The window's own pixels (shared memory with the X server), remade after a resize.
        SDL_Surface* surface = SDL_GetWindowSurface(Window);
        if (!surface)
        {
            if (!ReportedNoSurface)
                std::fprintf(stderr, "Video: the window takes no pixels (%s); frames are not shown\n", SDL_GetError());
            ReportedNoSurface = true;
            return;
        }
        // Frame and window can differ in size after a resize, so only the part they share is
        // copied.
        const int width = std::min(surface->w, frame.Width), height = std::min(surface->h, frame.Height);
        if (!frame.Colour || width <= 0 || height <= 0)
            return;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, ReadFramebuffer);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frame.Colour, 0);
        // Read top row first, so the rows land as the window holds them.
        glPixelStorei(GL_PACK_INVERT_MESA, GL_TRUE);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        const bool direct = surface->format->format == SDL_PIXELFORMAT_RGB888 || surface->format->format == SDL_PIXELFORMAT_ARGB8888;
        if (direct)
        {
            // Same byte order as the texture (blue, green, red, then alpha or padding): one copy.
            glPixelStorei(GL_PACK_ROW_LENGTH, surface->pitch / 4);
            // GL counts rows from the bottom, so the offset keeps the frame's top: 720 rows into a
            // window of 600 start at row 120. The row length is in pixels, so a pitch of 5120
            // bytes gives 1280.
            glReadPixels(0, frame.Height - height, width, height, GL_BGRA, GL_UNSIGNED_BYTE, surface->pixels);
            // Back to tightly packed rows, which the other branch's buffer expects.
            glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        }
        else
        {
            std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
            glReadPixels(0, frame.Height - height, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
            SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4, surface->format->format, surface->pixels, surface->pitch);
        }
        glPixelStorei(GL_PACK_INVERT_MESA, GL_FALSE);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        // Only the part written, never the window's whole size: a resize on the render thread
        // can make the window larger than these pixels, and the X server refuses a copy from
        // beyond them (an X error ends the process).
        const SDL_Rect written{0, 0, width, height};
        SDL_UpdateWindowSurfaceRects(Window, &written, 1);
    }
}
