// The engine's real backend: the SDL window (or offscreen surface) with the OpenGL renderer,
// SDL input and audio, and the FreeType fonts.
#include "PlatformInterface.h"
#include "HAL/BrowserLaunch.h"

#include "OpenGL/RenderFeedback.h"
#include "OpenGL/SceneTranslation.h"
#include "Sdl/SdlPlatform.h"
#include "Text/GameFonts.h"
#include "Text/Utf32.h"

#include <cstdio>
#include <unordered_map>

namespace Tervalon::Platform
{
    namespace
    {
        // Holds no state of its own: every call goes to the shared fonts from GameFonts(), the
        // same source RenderFrame takes the canvas base size from, so measured and drawn text
        // agree on scale.
        class FreeTypeTextBackend final : public ITextBackend
        {
        public:
            FTextExtent Measure(std::string_view utf8, float pixelSize) override
            {
                const FontStack& fonts = GameFonts();
                // The font stack measures at its base pixel size, so the requested size becomes a
                // ratio: with a base of 40, a pixelSize of 20 would measure at scale 0.5.
                const TextExtent extent = fonts.Measure(DecodeUtf8(utf8), pixelSize / static_cast<float>(fonts.BasePixelSize()));
                return {extent.Width, extent.Height};
            }
        };

        // Keeps the last frame in translated form, because ReadSceneOnly overwrites the frame and
        // must be able to draw it again.
        class SdlRenderer final : public IRenderer, public IRenderFeedback
        {
        public:
            explicit SdlRenderer(SdlPlatform& platform) : Platform(platform) {}

            bool RenderFrame(const FRenderScene& scene, const FCanvasFrame& canvas) override
            {
                LastScene = Translate(scene);
                LastCanvas = TranslateCanvas(canvas, GameFonts().BasePixelSize());
                LastScale = scene.RenderScale;
                InView.clear();
                // Owners are indices into scene.Draws, so InView tells the engine which of its own
                // draws were seen. ReadSceneOnly ignores the owners it gets back, leaving this
                // list to describe the last RenderFrame.
                for (std::uint64_t owner : Platform.RenderFrame(LastScene, LastCanvas, LastScale))
                    InView.push_back(static_cast<std::size_t>(owner));
                // Must follow the draw, which still reads the lent pointers, and come before
                // returning, when the caller may free its texture pixels.
                ForgetBorrowedData();
                ++FrameNumber;
                return Platform.LastFrameSucceeded();
            }

            bool ReadFrame(FImage& out) override
            {
                FramePixels frame;
                // On failure out keeps whatever it held before.
                if (!Platform.ReadFrame(PixelOrder::Rgba, frame))
                    return false;
                out.Width = frame.Width;
                out.Height = frame.Height;
                out.Rgba = std::move(frame.Bytes);
                return true;
            }

            bool ReadSceneOnly(const FRenderScene& scene, FImage& out) override
            {
                // The empty canvas leaves the HUD out. The frame counter does not advance here, so
                // a capture does not shift the time of later frames.
                Platform.RenderFrame(Translate(scene), {}, scene.RenderScale);
                // Has to read before the redraw below replaces the picture. That redraw passes
                // null mesh and texture pointers, so it relies on the renderer having kept their
                // data from the earlier RenderFrame.
                const bool read = ReadFrame(out);
                // Put the full frame back, so a later capture still sees scene and canvas.
                Platform.RenderFrame(LastScene, LastCanvas, LastScale);
                return read;
            }

            const std::vector<std::size_t>& DrawsInView() const override { return InView; }

            std::string AdapterName() const override
            {
                // glGetString returns null on an error, hence the fallback name below.
                const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
                return renderer ? renderer : "OpenGL";
            }

        private:
            // Mesh data goes to the renderer only the first time it sees a mesh.
            RenderScene Translate(const FRenderScene& scene)
            {
                // Scene time counts frames at a nominal 60 per second, not the wall clock: frame
                // 120 is drawn at 2.0 seconds however long the frames really took.
                RenderScene out = TranslateScene(scene, static_cast<double>(FrameNumber) / 60.0);
                for (size_t i = 0; i < out.Meshes.size(); ++i)
                {
                    RenderMeshDraw& draw = out.Meshes[i];
                    if (Platform.HasMesh(draw.MeshId))
                        continue;
                    // Draws that share a new mesh share one translation: if three draws use it,
                    // the first fills the entry and the other two find it, with added false.
                    auto [it, added] = NewMeshes.try_emplace(draw.MeshId);
                    if (added)
                        it->second = TranslateMesh(*scene.Draws[draw.OwnerId].Mesh);
                    // An unordered_map never moves its elements when it grows, so this pointer
                    // survives later insertions in the loop. It ends when NewMeshes is cleared.
                    draw.Mesh = &it->second;
                }
                return out;
            }

            // Texture pixels and new mesh data are only lent for the call.
            void ForgetBorrowedData()
            {
                // Clearing leaves the pointers in LastScene dangling until the loop below nulls
                // them, so the two steps belong together.
                NewMeshes.clear();
                for (RenderMeshDraw& draw : LastScene.Meshes)
                    draw.Mesh = nullptr;
                for (CanvasItem& item : LastCanvas)
                    item.TexturePixels = nullptr;
            }

            SdlPlatform& Platform;
            std::unordered_map<std::uint64_t, RenderMeshData> NewMeshes;
            RenderScene LastScene;
            std::vector<CanvasItem> LastCanvas;
            float LastScale = 1;
            std::uint64_t FrameNumber = 0;
            std::vector<std::size_t> InView;
        };

        class SdlAudio final : public IAudioDevice
        {
        public:
            explicit SdlAudio(SdlPlatform& platform) : Platform(platform) {}

            void Submit(const std::vector<FAudioVoice>& voices) override
            {
                // The member list is refilled on each call, which reuses its storage instead of
                // allocating a new one.
                Voices.clear();
                for (const FAudioVoice& in : voices)
                {
                    SoundVoice voice;
                    voice.Id = in.Id;
                    voice.Sound = {in.Samples, in.SampleCount, in.Channels, in.SampleRate};
                    voice.PositionSeconds = in.PositionSeconds;
                    voice.Volume = in.Volume;
                    voice.Pitch = in.Pitch;
                    voice.Looping = in.bLooping;
                    voice.Paused = in.bPaused;
                    Voices.push_back(voice);
                }
                // Sent even when the list is empty, since a voice stops by being absent.
                Platform.SubmitAudio(Voices);
            }

        private:
            SdlPlatform& Platform;
            std::vector<SoundVoice> Voices;
        };

        EEventType TypeOf(InputEvent::Kind kind)
        {
            switch (kind)
            {
            case InputEvent::Kind::KeyDown: return EEventType::KeyDown;
            case InputEvent::Kind::KeyUp: return EEventType::KeyUp;
            case InputEvent::Kind::Axis: return EEventType::Axis;
            case InputEvent::Kind::WindowClose: return EEventType::WindowClose;
            case InputEvent::Kind::FocusGained: return EEventType::FocusGained;
            case InputEvent::Kind::FocusLost: return EEventType::FocusLost;
            case InputEvent::Kind::Resized: return EEventType::Resized;
            // Quit shares the return after the switch. With no default case, a compiler can warn
            // when a new Kind is left unmapped.
            case InputEvent::Kind::Quit: break;
            }
            return EEventType::Quit;
        }

        // Methods that use Platform check it first, so calls before Start, after a failed Start or
        // after Shutdown do nothing or answer with Off, false or zero.
        class SdlBackend final : public IPlatform
        {
        public:
            bool Start(const FViewportDesc& desc, std::string& error) override
            {
                Platform = SdlPlatform::Start({desc.Width, desc.Height, desc.bOffscreen, desc.Title}, error);
                if (!Platform)
                    return false;
                // The renderer and the audio device hold references to *Platform, so it has to
                // exist first and outlive both.
                Renderer = std::make_unique<SdlRenderer>(*Platform);
                if (Platform->HasAudio())
                    Audio = std::make_unique<SdlAudio>(*Platform);
                return true;
            }

            void PollEvents(std::vector<FEvent>& out) override
            {
                if (!Platform)
                    return;
                // Events are appended; whatever out already holds stays in place.
                for (const InputEvent& event : Platform->PollEvents())
                    out.push_back({TypeOf(event.Type), event.Key, event.Value, event.Width, event.Height});
            }

            IRenderer* GetRenderer() override { return Renderer.get(); }
            // Text is a plain member, so this pointer is valid even before Start and after
            // Shutdown, unlike the renderer's and the audio device's.
            ITextBackend* GetTextBackend() override { return &Text; }
            IAudioDevice* GetAudioDevice() override { return Audio.get(); }

            void Present() override
            {
                if (Platform)
                    Platform->Present();
            }

            bool HasDisplay() const override { return Platform && !Platform->IsOffscreen(); }

            EVSync SetVSync(EVSync wanted) override
            {
                if (!Platform)
                    return EVSync::Off;
                // SDL's swap intervals: -1 is adaptive, 1 waits for vertical sync, 0 does not
                // wait.
                const int interval = Platform->SetSwapInterval(wanted == EVSync::Adaptive ? -1 : wanted == EVSync::On ? 1 : 0);
                // The answer comes from the interval returned, not the one requested: if Adaptive
                // asks for -1 and gets 1, the caller is told On.
                return interval < 0 ? EVSync::Adaptive : interval > 0 ? EVSync::On : EVSync::Off;
            }

            int GetViewportWidth() const override { return Size().first; }
            int GetViewportHeight() const override { return Size().second; }
            bool HasFocus() const override { return Platform && Platform->HasFocus(); }

            void LaunchURL(const std::string& url) override
            {
                // Offscreen runs are tests and servers: note the address, open nothing.
                if (!Platform || Platform->IsOffscreen())
                    std::fprintf(stderr, "LaunchURL (offscreen, not opened): %s\n", url.c_str());
                else if (!TervalonBrowser::Open(url))
                    std::fprintf(stderr, "LaunchURL: could not start xdg-open for %s\n", url.c_str());
            }

            void Shutdown() override
            {
                // Users of the platform go before the platform itself. Resetting an empty pointer
                // does nothing, so the destructor can call this again after an explicit Shutdown.
                Audio.reset();
                Renderer.reset();
                Platform.reset();
            }

            ~SdlBackend() override { Shutdown(); }

        private:
            std::pair<int, int> Size() const
            {
                int width = 0, height = 0;
                if (Platform)
                    Platform->ViewportSize(width, height);
                return {width, height};
            }

            // Declared before the objects that refer to it, so member destruction, which runs in
            // reverse, would also release it after them.
            std::unique_ptr<SdlPlatform> Platform;
            std::unique_ptr<SdlRenderer> Renderer;
            std::unique_ptr<SdlAudio> Audio;
            FreeTypeTextBackend Text;
        };
    }

    std::unique_ptr<IPlatform> CreateSdlPlatform()
    {
        // Opens no window yet; that waits for Start, which can report an error.
        return std::make_unique<SdlBackend>();
    }

    std::unique_ptr<ITextBackend> CreateFreeTypeTextBackend()
    {
        // Needs no SdlPlatform, so text can be measured without a window.
        return std::make_unique<FreeTypeTextBackend>();
    }
}
