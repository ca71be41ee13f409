#include "Sdl/WindowPresenter.h"

#include <SDL2/SDL.h>

#include <system_error>

namespace Tervalon::Platform
{
    std::unique_ptr<WindowPresenter> WindowPresenter::Start(SDL_Window* window, void* context, std::string& error)
    {
        std::unique_ptr<WindowPresenter> presenter(new WindowPresenter(window, context));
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
            std::lock_guard<std::mutex> hold(Lock);
            Stopping = true;
        }
        Changed.notify_all();
        if (Thread.joinable())
            Thread.join();
    }

    std::uint64_t WindowPresenter::Show(const PresentRequest& request)
    {
        std::uint64_t ticket = 0;
        {
            std::lock_guard<std::mutex> hold(Lock);
            ticket = ++Issued;
            Queue.emplace_back(ticket, request);
        }
        Changed.notify_all();
        return ticket;
    }

    void WindowPresenter::WaitShown(std::uint64_t ticket)
    {
        std::unique_lock<std::mutex> hold(Lock);
        Changed.wait(hold, [&] { return Shown >= ticket; });
    }

    int WindowPresenter::Run(const std::function<int()>& job)
    {
        std::unique_lock<std::mutex> hold(Lock);
        Changed.wait(hold, [&] { return Job == nullptr; });
        Job = &job;
        Changed.notify_all();
        Changed.wait(hold, [&] { return Job == nullptr; });
        return JobResult;
    }

    void WindowPresenter::Loop()
    {
        const bool current = SDL_GL_MakeCurrent(Window, static_cast<SDL_GLContext>(Context)) == 0;
        {
            std::lock_guard<std::mutex> hold(Lock);
            if (current)
                Started = true;
            else
            {
                Failed = true;
                Error = std::string("window context: ") + SDL_GetError();
            }
        }
        Changed.notify_all();
        if (!current)
            return;
        glGenFramebuffers(1, &ReadFramebuffer);
        std::unique_lock<std::mutex> hold(Lock);
        for (;;)
        {
            Changed.wait(hold, [&] { return Stopping || Job || !Queue.empty(); });
            if (Job)
            {
                JobResult = (*Job)();
                Job = nullptr;
                Changed.notify_all();
                continue;
            }
            if (Queue.empty())
                break;
            const auto [ticket, request] = Queue.front();
            Queue.pop_front();
            hold.unlock();
            if (Stopping)
                glDeleteSync(request.Ready);
            else
                Copy(request);
            hold.lock();
            Shown = ticket;
            Changed.notify_all();
        }
        hold.unlock();
        glDeleteFramebuffers(1, &ReadFramebuffer);
        SDL_GL_MakeCurrent(Window, nullptr);
    }

    void WindowPresenter::Copy(const PresentRequest& request)
    {
        if (request.Ready)
        {
            glClientWaitSync(request.Ready, 0, GL_TIMEOUT_IGNORED);
            glDeleteSync(request.Ready);
        }
        if (request.Colour && request.SourceWidth > 0 && request.Width > 0)
        {
            // Attached again each time: a resized frame comes in a new buffer.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, ReadFramebuffer);
            glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, request.Colour, 0);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            const bool sameSize = request.Width == request.SourceWidth && request.Height == request.SourceHeight;
            glBlitFramebuffer(0, 0, request.SourceWidth, request.SourceHeight, 0, 0, request.Width, request.Height, GL_COLOR_BUFFER_BIT,
                              sameSize ? GL_NEAREST : GL_LINEAR);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        }
        SDL_GL_SwapWindow(Window);
    }
}
