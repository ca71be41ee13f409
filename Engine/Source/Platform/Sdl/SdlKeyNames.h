#pragma once

#include <SDL2/SDL.h>

#include <string_view>

namespace Tervalon::Platform
{
    // The engine's key name for a keyboard key ("W", "SpaceBar", "One", "F9"); empty for
    // keys the engine has no name for.
    std::string_view KeyNameOf(SDL_Keycode key);
    // "Gamepad_FaceButton_Bottom" for the bottom face button (A), and so on.
    std::string_view ButtonNameOf(SDL_GameControllerButton button);
    // "Gamepad_LeftX", "Gamepad_LeftY", ... for the sticks and triggers.
    std::string_view AxisNameOf(SDL_GameControllerAxis axis);
    // The triggers also act as buttons ("Gamepad_LeftTrigger") once pulled far enough.
    std::string_view TriggerButtonOf(SDL_GameControllerAxis axis);
    // SDL's stick Y grows downwards; the engine's grows forward (up).
    float AxisValueOf(SDL_GameControllerAxis axis, Sint16 raw);
}
