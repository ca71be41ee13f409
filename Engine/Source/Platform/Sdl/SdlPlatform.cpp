#include "Sdl/SdlPlatform.h"

#include "Text/GameFonts.h"

#include <cstdio>

namespace Tervalon::Platform
{
    namespace
    {
        std::unique_ptr<SdlVideo> OpenVideo(const VideoOptions& options, std::string& error)
        {
            bool noDisplay = false;
            std::unique_ptr<SdlVideo> video = SdlVideo::Open(options, error, &noDisplay);
            // Opening can succeed yet yield an offscreen surface although a window was asked for;
            // this tells the user why none appears.
            if (video && !options.Offscreen && video->IsOffscreen())
                std::fprintf(stderr, "Video: no display; rendering offscreen\n");
            // A display whose OpenGL falls short is an error the player must see; only
            // without any display (a terminal over ssh, a container) does the game go unseen.
            if (video || options.Offscreen || !noDisplay)
                return video;
            // Printed before the retry, which is handed the same error string.
            std::fprintf(stderr, "Video: %s; rendering offscreen instead\n", error.c_str());
            VideoOptions offscreen = options;
            offscreen.Offscreen = true;
            return SdlVideo::Open(offscreen, error);
        }
    }

    std::unique_ptr<SdlPlatform> SdlPlatform::Start(const VideoOptions& options, std::string& error)
    {
        std::unique_ptr<SdlPlatform> platform(new SdlPlatform());
        platform->Video = OpenVideo(options, error);
        if (!platform->Video)
            return nullptr;
        platform->Renderer = std::make_unique<GlRenderer>(GameFonts());
        if (!platform->Renderer->IsValid())
        {
            error = "the renderer's shaders do not build on this OpenGL";
            return nullptr;
        }
        platform->StartWindowPresenter();
        std::string inputError;
        platform->Input = SdlInput::Open(inputError);
        if (!platform->Input)
            std::fprintf(stderr, "Input: %s; keyboard and controllers are unavailable\n", inputError.c_str());
        std::string audioError;
        platform->Audio = SdlAudioDevice::Open(audioError);
        if (!platform->Audio)
            std::fprintf(stderr, "Audio: %s; the game runs silent\n", audioError.c_str());
        return platform;
    }

    void SdlPlatform::StartWindowPresenter()
    {
        // A GPU's swap waits for nothing it need not; only a rasteriser on the CPU gains.
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        if (Video->IsOffscreen() || !renderer || !IsSoftwareRasteriser(renderer) || !Video->OpenWindowContext())
            return;
        std::string error;
        Presenter = WindowPresenter::Start(Video->Window(), Video->ContextHost(), Video->WindowContext(), error);
        if (Presenter)
            return;
        std::fprintf(stderr, "Video: %s; the window is swapped from the render thread\n", error.c_str());
        Video->DropWindowContext();
    }

    SdlPlatform::~SdlPlatform()
    {
        // GL objects go while their context is still alive; the presenter first, as it reads them.
        Presenter.reset();
        Renderer.reset();
        Audio.reset();
        Input.reset();
        Video.reset();
    }

    std::vector<InputEvent> SdlPlatform::PollEvents()
    {
        if (!Input)
            return {};
        std::vector<InputEvent> events = Input->Poll();
        // Checked after polling, because controllers already plugged in are first added during a
        // poll. The flag keeps the notice to one per platform.
        if (!ReportedNoController && Input->ControllerCount() == 0)
        {
            ReportedNoController = true;
            std::fprintf(stderr, "Input: no game controller connected; one plugged in later is picked up\n");
        }
        return events;
    }

    std::vector<std::uint64_t> SdlPlatform::RenderFrame(const RenderScene& scene, const std::vector<CanvasItem>& canvas, float renderScale)
    {
        int width = 0, height = 0;
        ViewportSize(width, height);
        // A buffer is drawn into again only once the window has taken the frame it held.
        if (Presenter)
            Presenter->WaitShown(SlotTickets[static_cast<size_t>(Renderer->NextComposeSlot())]);
        return Renderer->Render(scene, canvas, width, height, renderScale);
    }

    void SdlPlatform::Present()
    {
        // Offscreen, nobody looks at the surface: the composed frame already is the result,
        // and only the bound on frames in flight keeps the driver from queueing without end.
        if (Video->IsOffscreen())
        {
            Renderer->EndUnswappedFrame();
            return;
        }
        if (!Presenter)
        {
            int width = 0, height = 0;
            ViewportSize(width, height);
            Renderer->CopyToDefaultFramebuffer(width, height);
            Video->Present();
            return;
        }
        HandedFrame frame;
        if (Renderer->HandOverComposedFrame(frame))
            SlotTickets[static_cast<size_t>(frame.Slot)] = Presenter->Show(frame);
    }

    int SdlPlatform::SetSwapInterval(int wanted)
    {
        // Frames shown as pixels wait for no display refresh: none can be had.
        if (Presenter)
            return 0;
        return Video->SetSwapInterval(wanted);
    }

    void SdlPlatform::SubmitAudio(const std::vector<SoundVoice>& voices)
    {
        // Without a device the voices are dropped.
        if (Audio)
            Audio->Submit(voices);
    }
}
