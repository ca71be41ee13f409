// These tests run without a display or a sound card: SDL's offscreen video and dummy audio
// drivers, unless the caller chose drivers of its own.
#include <cstdlib>

namespace
{
    const bool HeadlessDrivers = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        return true;
    }();
}
