// The headless backend: no window, no GL. It keeps the viewport size, answers a black frame
// for screenshots and window captures, and measures text with the real fonts when they are
// built in.
#include "PlatformInterface.h"

namespace Tervalon::Platform
{
namespace
{
// Holds no size of its own but reads the platform's through references, so it must not outlive the
// platform that contains it.
class FNullRenderer final : public IRenderer
{
public:
	FNullRenderer(const int& InWidth, const int& InHeight) : Width(InWidth), Height(InHeight) {}
	bool RenderFrame(const FRenderScene& Scene, const FCanvasFrame& Canvas) override { return true; }
	bool ReadFrame(FImage& Out) override
	{
		Out.Width = Width;
		Out.Height = Height;
		Out.Rgba.assign(static_cast<std::size_t>(Width) * Height * 4, 0);
		// Sets each pixel's fourth byte: a 2 by 1 image gets 255 at bytes 3 and 7, making the
		// black opaque.
		for (std::size_t I = 3; I < Out.Rgba.size(); I += 4) Out.Rgba[I] = 255;
		return Width > 0 && Height > 0;
	}
	std::string AdapterName() const override { return "NullRHI"; }

private:
	// References, so a size set later by Start shows up in ReadFrame without any call to the
	// renderer.
	const int& Width;
	const int& Height;
};

class FNullPlatform final : public IPlatform
{
public:
	FNullPlatform(int InWidth, int InHeight) : Width(InWidth), Height(InHeight), Renderer(Width, Height) {}
	bool Start(const FViewportDesc& Desc, std::string& Error) override
	{
		// The size in Desc replaces the one given to the constructor.
		Width = Desc.Width;
		Height = Desc.Height;
#if defined(TERVALON_WITH_SDL) || defined(TERVALON_WITH_FREETYPE)
		Text = CreateFreeTypeTextBackend();
#endif
		return true;
	}
	void PollEvents(std::vector<FEvent>& Out) override {}
	IRenderer* GetRenderer() override { return &Renderer; }
	// Null before Start, after Shutdown, and in a build with neither SDL nor FreeType defined.
	ITextBackend* GetTextBackend() override { return Text.get(); }
	IAudioDevice* GetAudioDevice() override { return nullptr; }
	void Present() override {}
	bool HasDisplay() const override { return false; }
	// Answers Off whatever is wanted. As HasDisplay is false, ChooseFramePacing does not pick
	// adaptive sync here anyway.
	EVSync SetVSync(EVSync Wanted) override { return EVSync::Off; }
	int GetViewportWidth() const override { return Width; }
	int GetViewportHeight() const override { return Height; }
	bool HasFocus() const override { return true; }
	void LaunchURL(const std::string& Url) override {}
	void Shutdown() override { Text.reset(); }

private:
	int Width;
	int Height;
	FNullRenderer Renderer;
	std::unique_ptr<ITextBackend> Text;
};
}

std::unique_ptr<IPlatform> CreateNullPlatform(int Width, int Height)
{
	return std::make_unique<FNullPlatform>(Width, Height);
}
}
