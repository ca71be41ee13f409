#pragma once

#include "Audio/SdlAudioDevice.h"
#include "OpenGL/GlRenderer.h"
#include "Sdl/SdlInput.h"
#include "Sdl/SdlVideo.h"
#include "Sdl/WindowPresenter.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Tervalon::Platform
{
    // Everything the player sees, hears and holds, started together: the window or the
    // offscreen surface with its renderer, input and audio. Audio and controllers are
    // optional: without them the game runs silent or on the keyboard.
    class SdlPlatform
    {
    public:
        // Null, with the reason in error, only when no GL 3.3 frame can be made at all.
        static std::unique_ptr<SdlPlatform> Start(const VideoOptions& options, std::string& error);
        ~SdlPlatform();
        SdlPlatform(const SdlPlatform&) = delete;
        SdlPlatform& operator=(const SdlPlatform&) = delete;

        std::vector<InputEvent> PollEvents();
        void ViewportSize(int& width, int& height) const { Video->DrawableSize(width, height); }
        bool HasFocus() const { return Video->HasFocus(); }
        bool IsOffscreen() const { return Video->IsOffscreen(); }
        SDL_Window* Window() const { return Video->Window(); }
        bool HasAudio() const { return Audio != nullptr; }
        bool HasMesh(std::uint64_t meshId) const { return Renderer->HasMesh(meshId); }
        bool LastFrameSucceeded() const { return Renderer->LastFrameSucceeded(); }

        // Renders at the viewport size; answers the owners of the meshes in view.
        std::vector<std::uint64_t> RenderFrame(const RenderScene& scene, const std::vector<CanvasItem>& canvas, float renderScale);
        // The last composed frame (scene and canvas), top row first.
        bool ReadFrame(PixelOrder order, FramePixels& out) const { return Renderer->ReadComposedFrame(order, out); }
        void Present();
        void SubmitAudio(const std::vector<SoundVoice>& voices);
        // What Present waits for, as SdlVideo::SetSwapInterval counts it.
        int SetSwapInterval(int wanted);
        // Whether frames reach the window from a thread of their own.
        bool PresentsOnOwnThread() const { return Presenter != nullptr; }

    private:
        SdlPlatform() = default;
        // Where OpenGL rasterises on the CPU, frames reach the window from a thread of their own.
        void StartWindowPresenter();

        std::unique_ptr<SdlVideo> Video;
        std::unique_ptr<GlRenderer> Renderer;
        std::unique_ptr<SdlInput> Input;
        std::unique_ptr<SdlAudioDevice> Audio;
        std::unique_ptr<WindowPresenter> Presenter;
        // The ticket of the frame last handed on from each compose buffer.
        std::array<std::uint64_t, GlRenderer::ComposeSlots> SlotTickets{};
        bool ReportedNoController = false;
    };
}
