// Frames in a real window, on a private Xvfb display: what the renderer composed is what the
// window holds, and the game plays a route flight in a window start to finish.
#include <gtest/gtest.h>

#include "CheckLog.h"
#include "PrivateFolder.h"
#include "Sdl/SdlPlatform.h"
#include "SpawnGame.h"
#include "XvfbDisplay.h"

#include <fstream>
#include <memory>
#include <sstream>

// Xlib's headers define macros (None, Status, Bool) that other headers' names collide with: last.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace Tervalon::Platform;

namespace
{
	constexpr int Width = 320;
	constexpr int Height = 180;

	class WindowPresent : public ::testing::Test
	{
	protected:
		static void SetUpTestSuite()
		{
			Server = new XvfbDisplay();
			ASSERT_FALSE(Server->Display().empty()) << "Xvfb did not start (scripts/setup installs it)";
			setenv("DISPLAY", Server->Display().c_str(), 1);
			setenv("SDL_VIDEODRIVER", "x11", 1);
			setenv("SDL_AUDIODRIVER", "dummy", 1);
		}
		static void TearDownTestSuite()
		{
			delete Server;
			Server = nullptr;
		}
		static XvfbDisplay* Server;
	};
	XvfbDisplay* WindowPresent::Server = nullptr;

	// The window's pixel at (x, y) as 0xRRGGBB, read back from the X server.
	unsigned long WindowPixel(Display* display, SDL_Window* window, int x, int y)
	{
		SDL_SysWMinfo info;
		SDL_VERSION(&info.version);
		if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
			return ~0UL;
		XImage* image = XGetImage(display, info.info.x11.window, x, y, 1, 1, AllPlanes, ZPixmap);
		if (!image)
			return ~0UL;
		const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
		XDestroyImage(image);
		return pixel;
	}

	// Draws frames filled with the colour until the window shows it at (x, y); what it showed last.
	unsigned long ShowUntil(SdlPlatform& platform, Display* display, const Vec4f& colour, unsigned long expected, int x, int y)
	{
		int width = 0, height = 0;
		unsigned long shown = 0;
		// Frames are shown a frame or two after they are drawn; a few hundred is plenty.
		for (int frame = 0; frame < 300 && shown != expected; ++frame)
		{
			platform.PollEvents();
			platform.ViewportSize(width, height);
			CanvasItem fill;
			fill.Type = CanvasItem::Kind::Rect;
			fill.W = static_cast<float>(width);
			fill.H = static_cast<float>(height);
			fill.Color = colour;
			platform.RenderFrame({}, {fill}, 1.0f);
			platform.Present();
			shown = WindowPixel(display, platform.Window(), x, y);
		}
		return shown;
	}
}

TEST_F(WindowPresent, EachColourComposedReachesTheWindowAlsoAfterAResize)
{
	std::string error;
	std::unique_ptr<SdlPlatform> platform = SdlPlatform::Start({Width, Height, false, "window test"}, error);
	ASSERT_NE(platform, nullptr) << error;
	ASSERT_FALSE(platform->IsOffscreen());
	// Mesa's rasterisers run on the CPU here, so the window has its own thread.
	EXPECT_TRUE(platform->PresentsOnOwnThread());
	Display* display = XOpenDisplay(Server->Display().c_str());
	ASSERT_NE(display, nullptr);
	const struct
	{
		Vec4f Colour;
		unsigned long Shown;
	} cases[] = {{{1, 0, 0, 1}, 0xFF0000}, {{0, 1, 0, 1}, 0x00FF00}, {{0, 0, 1, 1}, 0x0000FF}, {{1, 1, 1, 1}, 0xFFFFFF}};
	for (const auto& c : cases)
	{
		EXPECT_EQ(ShowUntil(*platform, display, c.Colour, c.Shown, Width / 2, Height / 2), c.Shown) << std::hex << "expected 0x" << c.Shown;
	}
	// A larger window takes new pixels: its far corner, outside the old size, shows the frame too.
	SDL_SetWindowSize(platform->Window(), Width * 3 / 2, Height * 3 / 2);
	EXPECT_EQ(ShowUntil(*platform, display, {1, 0, 0, 1}, 0xFF0000, Width * 3 / 2 - 4, Height * 3 / 2 - 4), 0xFF0000UL);
	SDL_SetWindowSize(platform->Window(), Width / 2, Height / 2);
	EXPECT_EQ(ShowUntil(*platform, display, {0, 1, 0, 1}, 0x00FF00, Width / 2 - 4, Height / 2 - 4), 0x00FF00UL);
	XCloseDisplay(display);
}

#ifdef HARBOUR_GAME_BINARY
TEST_F(WindowPresent, TheGameFliesTheRouteInAWindow)
{
	PrivateFolder Private;
	const std::filesystem::path Root = Private.Path();
	std::ofstream(Root / "input.txt") << "2 press Enter\n5 down W\n5 down E\n";
	const pid_t Child = SpawnGame({HARBOUR_GAME_BINARY, "-ResX=320", "-ResY=180", "-FixedDeltaTime=0.016666", "-ExitAfterFrames=90",
									  "-Culture=en", "-HarbourCheck=" + (Root / "check.log").string(), "-SavedDir=" + (Root / "Saved").string(),
									  "-InputScript=" + (Root / "input.txt").string()},
		Root, {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", Server->Display()}});
	ASSERT_GT(Child, 0);
	int ExitStatus = 0;
	ASSERT_EQ(waitpid(Child, &ExitStatus, 0), Child);
	std::stringstream Output;
	Output << std::ifstream(Root / "output.txt").rdbuf();
	ASSERT_TRUE(WIFEXITED(ExitStatus)) << "the game died of signal " << WTERMSIG(ExitStatus) << "\n" << Output.str();
	EXPECT_EQ(WEXITSTATUS(ExitStatus), 0) << Output.str();
	EXPECT_EQ(Output.str().find("rendering offscreen"), std::string::npos) << Output.str();
	EXPECT_TRUE(CheckLogHolds(Root / "check.log", "moved")) << Output.str();
}
#endif
