#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace Tervalon::Platform
{
    struct VideoOptions
    {
        int Width = 1280;
        int Height = 720;
        bool Offscreen = false;
        std::string Title = "Tervalon Harbour";
    };

    // The SDL window and its OpenGL 3.3 core context. Offscreen runs use SDL's offscreen
    // video driver (EGL on Mesa): the same frames, no window on any display.
    class SdlVideo
    {
    public:
        // Null, with the reason in error, when no GL 3.3 context can be had; noDisplay
        // tells whether SDL found no video device at all.
        static std::unique_ptr<SdlVideo> Open(const VideoOptions& options, std::string& error, bool* noDisplay = nullptr);
        ~SdlVideo();
        SdlVideo(const SdlVideo&) = delete;
        SdlVideo& operator=(const SdlVideo&) = delete;

        SDL_Window* Window() const { return Handle; }
        // Makes a second context sharing the renderer's textures, for showing the window from
        // a thread of its own; false offscreen or where the driver offers none. While it exists
        // the renderer's context is current on a hidden window and never draws to this one.
        bool OpenWindowContext();
        void* WindowContext() const { return PresentContext; }
        // The hidden window both contexts are current on while the second one exists.
        SDL_Window* ContextHost() const { return Host; }
        // Back to presenting from the renderer's own context (no thread for the window).
        void DropWindowContext();
        bool IsOffscreen() const { return Offscreen; }
        // The drawable size in pixels, which is what the frame is rendered at.
        void DrawableSize(int& width, int& height) const;
        bool HasFocus() const;
        void Present();
        // Swap interval as SDL counts it: 0 no wait, 1 vertical sync, -1 adaptive (a late
        // frame shows at once). Answers the interval the driver took: -1 falls back to 1, 1 to 0.
        int SetSwapInterval(int wanted);

    private:
        SdlVideo() = default;

        SDL_Window* Handle = nullptr;
        void* Context = nullptr;
        SDL_Window* Host = nullptr;
        void* PresentContext = nullptr;
        bool Offscreen = false;
        bool VideoStarted = false;
    };
}
