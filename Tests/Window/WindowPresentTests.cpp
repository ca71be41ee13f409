// Frames in a real window, on a private Xvfb display: what the renderer composed is what the
// window holds, and the game plays a route flight in a window start to finish.
#include <gtest/gtest.h>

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

	// The window's pixel at its centre as 0xRRGGBB, read back from the X server.
	unsigned long WindowCentre(Display* display, SDL_Window* window)
	{
		SDL_SysWMinfo info;
		SDL_VERSION(&info.version);
		if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
			return ~0UL;
		XImage* image = XGetImage(display, info.info.x11.window, Width / 2, Height / 2, 1, 1, AllPlanes, ZPixmap);
		if (!image)
			return ~0UL;
		const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
		XDestroyImage(image);
		return pixel;
	}

	std::vector<CanvasItem> Filled(const Vec4f& colour)
	{
		CanvasItem item;
		item.Type = CanvasItem::Kind::Rect;
		item.W = Width;
		item.H = Height;
		item.Color = colour;
		return {item};
	}
}

TEST_F(WindowPresent, EachColourComposedReachesTheWindow)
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
		// Frames are shown a frame or two after they are drawn; a few hundred is plenty.
		unsigned long shown = 0;
		for (int frame = 0; frame < 300 && shown != c.Shown; ++frame)
		{
			platform->PollEvents();
			platform->RenderFrame({}, Filled(c.Colour), 1.0f);
			platform->Present();
			shown = WindowCentre(display, platform->Window());
		}
		EXPECT_EQ(shown, c.Shown) << std::hex << "expected 0x" << c.Shown;
	}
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
	std::stringstream Output, Check;
	Output << std::ifstream(Root / "output.txt").rdbuf();
	Check << std::ifstream(Root / "check.log").rdbuf();
	ASSERT_TRUE(WIFEXITED(ExitStatus)) << "the game died of signal " << WTERMSIG(ExitStatus) << "\n" << Output.str();
	EXPECT_EQ(WEXITSTATUS(ExitStatus), 0) << Output.str();
	EXPECT_EQ(Output.str().find("rendering offscreen"), std::string::npos) << Output.str();
	EXPECT_NE(Check.str().find("moved"), std::string::npos) << Check.str();
}
#endif
