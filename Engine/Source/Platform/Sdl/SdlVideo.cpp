/*
 * Starts SDL video, then opens a window and an OpenGL 3.3 core context on it. Open fills the
 * object step by step, and when a step fails the destructor releases just what was reached, in
 * reverse order. OpenWindowContext can then add a hidden window and a second context that shares
 * textures, which moves the renderer's context off the visible window; DropWindowContext undoes
 * that.
 */
#include "Sdl/SdlVideo.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace Tervalon::Platform
{
    namespace
    {
        bool StartVideo(bool offscreen, std::string& error)
        {
            // A window shown as pixels (software OpenGL) takes them straight, not through
            // a renderer of SDL's own that would want the window's OpenGL.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            // The override priority beats a driver named in the environment. SDL picks its driver
            // while the subsystem starts, so the hint has to come first.
            if (offscreen)
                SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
                return true;
            error = std::string("SDL video: ") + SDL_GetError();
            return false;
        }

        // SDL reads these attributes when it creates a window or context, so this runs before
        // both. They stay set, which OpenWindowContext relies on.
        void AskForCoreContext()
        {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
            SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
            SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
            SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
            SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        }
    }

    std::unique_ptr<SdlVideo> SdlVideo::Open(const VideoOptions& options, std::string& error, bool* noDisplay)
    {
        std::unique_ptr<SdlVideo> video(new SdlVideo());
        if (noDisplay)
            *noDisplay = false;
        if (!StartVideo(options.Offscreen, error))
        {
            // Set only here: a window or context that fails later leaves it false, so OpenVideo
            // returns that error instead of retrying offscreen.
            if (noDisplay)
                *noDisplay = true;
            return nullptr;
        }
        video->VideoStarted = true;
        // SDL can also settle on the offscreen driver unasked, so the driver in use counts as well
        // as the option.
        video->Offscreen = options.Offscreen || std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0;
        AskForCoreContext();
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
        if (!video->Offscreen)
            flags |= SDL_WINDOW_RESIZABLE;
        video->Handle = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.Width, options.Height, flags);
        if (!video->Handle)
        {
            error = std::string("SDL window: ") + SDL_GetError();
            return nullptr;
        }
        video->Context = SDL_GL_CreateContext(video->Handle);
        if (!video->Context)
        {
            error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
            return nullptr;
        }
        SDL_GL_MakeCurrent(video->Handle, video->Context);
        // Until the frame loop asks for vertical sync, Present never waits (fixed-step runs).
        video->SetSwapInterval(0);
        return video;
    }

    bool SdlVideo::OpenWindowContext()
    {
        if (Offscreen)
            return false;
        // Same attributes, so the hidden window gets the same visual as the real one.
        Host = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!Host)
            return false;
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
        // Shares with whichever context is current on this thread, so the renderer's must be
        // current here, as Open leaves it.
        PresentContext = SDL_GL_CreateContext(Host);
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
        // Creating it made it current here; the renderer's context takes the hidden window.
        if (PresentContext && SDL_GL_MakeCurrent(Host, Context) == 0)
            return true;
        DropWindowContext();
        return false;
    }

    void SdlVideo::DropWindowContext()
    {
        // The renderer's context leaves the hidden window before that window is destroyed. The
        // presenter's thread must have ended by now, since it holds the second context current.
        SDL_GL_MakeCurrent(Handle, Context);
        if (PresentContext)
            SDL_GL_DeleteContext(static_cast<SDL_GLContext>(PresentContext));
        PresentContext = nullptr;
        if (Host)
            SDL_DestroyWindow(Host);
        Host = nullptr;
    }

    SdlVideo::~SdlVideo()
    {
        if (PresentContext || Host)
            DropWindowContext();
        if (Context)
            SDL_GL_DeleteContext(static_cast<SDL_GLContext>(Context));
        if (Handle)
            SDL_DestroyWindow(Handle);
        if (VideoStarted)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void SdlVideo::DrawableSize(int& width, int& height) const
    {
        // With high DPI allowed this can exceed the size asked for: a 1280x720 window at double
        // scale gives 2560x1440.
        SDL_GL_GetDrawableSize(Handle, &width, &height);
    }

    bool SdlVideo::HasFocus() const
    {
        if (Offscreen)
            return true;
        return (SDL_GetWindowFlags(Handle) & SDL_WINDOW_INPUT_FOCUS) != 0;
    }

    void SdlVideo::Present()
    {
        SDL_GL_SwapWindow(Handle);
    }

    // A wanted -1 tries -1, then 1, then 0; any other non-zero value, such as 2, is tried as 1.
    int SdlVideo::SetSwapInterval(int wanted)
    {
        // Offscreen nothing reaches a display, so there is nothing to wait for.
        if (!Offscreen && wanted < 0 && SDL_GL_SetSwapInterval(-1) == 0)
            return -1;
        if (!Offscreen && wanted != 0 && SDL_GL_SetSwapInterval(1) == 0)
            return 1;
        SDL_GL_SetSwapInterval(0);
        return 0;
    }
}
