/*
 * Maps SDL key, button and axis codes to the engine's names, and raw axis readings to floats.
 * Keyboard lookup tries the contiguous ranges by index before searching a table of single keys. A
 * code without a name gives an empty view, which SdlInput takes as the sign to ignore the event.
 * The names are string literals, so the views can be stored without copying.
 */
#include "Sdl/SdlKeyNames.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Tervalon::Platform
{
    namespace
    {
        // Indexed by distance from SDLK_a, so the order must follow SDL's codes.
        constexpr std::array<std::string_view, 26> Letters = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                                              "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
        // Zero comes first because SDLK_0 has the lowest code of the digits.
        constexpr std::array<std::string_view, 10> Digits = {"Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
        constexpr std::array<std::string_view, 12> FunctionKeys = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};

        // Both Enter keys map to one name, so callers that track held keys by name see them as a
        // single key.
        constexpr std::pair<SDL_Keycode, std::string_view> NamedKeys[] = {
            {SDLK_RETURN, "Enter"},          {SDLK_KP_ENTER, "Enter"},        {SDLK_ESCAPE, "Escape"},
            {SDLK_SPACE, "SpaceBar"},        {SDLK_BACKSPACE, "BackSpace"},   {SDLK_TAB, "Tab"},
            {SDLK_UP, "Up"},                 {SDLK_DOWN, "Down"},             {SDLK_LEFT, "Left"},
            {SDLK_RIGHT, "Right"},           {SDLK_HOME, "Home"},             {SDLK_END, "End"},
            {SDLK_PAGEUP, "PageUp"},         {SDLK_PAGEDOWN, "PageDown"},     {SDLK_INSERT, "Insert"},
            {SDLK_DELETE, "Delete"},         {SDLK_LSHIFT, "LeftShift"},      {SDLK_RSHIFT, "RightShift"},
            {SDLK_LCTRL, "LeftControl"},     {SDLK_RCTRL, "RightControl"},    {SDLK_LALT, "LeftAlt"},
            {SDLK_RALT, "RightAlt"},          {SDLK_CAPSLOCK, "CapsLock"},     {SDLK_PAUSE, "Pause"},
            {SDLK_MINUS, "Minus"},           {SDLK_EQUALS, "Equals"},         {SDLK_COMMA, "Comma"},
            {SDLK_PERIOD, "Period"},         {SDLK_SLASH, "Slash"},           {SDLK_SEMICOLON, "Semicolon"},
            {SDLK_QUOTE, "Apostrophe"},      {SDLK_LEFTBRACKET, "LeftBracket"}, {SDLK_RIGHTBRACKET, "RightBracket"},
            {SDLK_BACKSLASH, "Backslash"},   {SDLK_BACKQUOTE, "Tilde"},
        };
    }

    std::string_view KeyNameOf(SDL_Keycode key)
    {
        // SDL numbers letter keys by their lowercase ASCII code: SDLK_w is 22 past SDLK_a and
        // gives "W".
        if (key >= SDLK_a && key <= SDLK_z)
            return Letters[static_cast<size_t>(key - SDLK_a)];
        if (key >= SDLK_0 && key <= SDLK_9)
            return Digits[static_cast<size_t>(key - SDLK_0)];
        // F1 to F12 are consecutive in SDL; F13 and up lie outside this range and end up without a
        // name.
        if (key >= SDLK_F1 && key <= SDLK_F12)
            return FunctionKeys[static_cast<size_t>(key - SDLK_F1)];
        for (const auto& [code, name] : NamedKeys)
            if (code == key)
                return name;
        return {};
    }

    // Face buttons are named by position rather than by letter, so bindings do not depend on the
    // labels printed on the pad.
    std::string_view ButtonNameOf(SDL_GameControllerButton button)
    {
        switch (button)
        {
        case SDL_CONTROLLER_BUTTON_A: return "Gamepad_FaceButton_Bottom";
        case SDL_CONTROLLER_BUTTON_B: return "Gamepad_FaceButton_Right";
        case SDL_CONTROLLER_BUTTON_X: return "Gamepad_FaceButton_Left";
        case SDL_CONTROLLER_BUTTON_Y: return "Gamepad_FaceButton_Top";
        case SDL_CONTROLLER_BUTTON_BACK: return "Gamepad_Special_Left";
        case SDL_CONTROLLER_BUTTON_START: return "Gamepad_Special_Right";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "Gamepad_LeftThumbstick";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "Gamepad_RightThumbstick";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "Gamepad_LeftShoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "Gamepad_RightShoulder";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "Gamepad_DPad_Up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "Gamepad_DPad_Down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "Gamepad_DPad_Left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "Gamepad_DPad_Right";
        // Other buttons, such as the guide button, have no name and are dropped by SdlInput.
        default: return {};
        }
    }

    std::string_view AxisNameOf(SDL_GameControllerAxis axis)
    {
        switch (axis)
        {
        case SDL_CONTROLLER_AXIS_LEFTX: return "Gamepad_LeftX";
        case SDL_CONTROLLER_AXIS_LEFTY: return "Gamepad_LeftY";
        case SDL_CONTROLLER_AXIS_RIGHTX: return "Gamepad_RightX";
        case SDL_CONTROLLER_AXIS_RIGHTY: return "Gamepad_RightY";
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return "Gamepad_LeftTriggerAxis";
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return "Gamepad_RightTriggerAxis";
        default: return {};
        }
    }

    // Empty for the sticks, which is how OnAxis tells that an axis has no button to press.
    std::string_view TriggerButtonOf(SDL_GameControllerAxis axis)
    {
        if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT)
            return "Gamepad_LeftTrigger";
        if (axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
            return "Gamepad_RightTrigger";
        return {};
    }

    float AxisValueOf(SDL_GameControllerAxis axis, Sint16 raw)
    {
        // The raw range is lopsided: -32768 / 32767 falls just below -1, so it is clamped. A
        // trigger at 16384 gives about 0.50002, barely enough to count as pressed in SdlInput.
        const float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
        const bool pointsDown = axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY;
        // A stick pushed fully up reads -32768, is clamped to -1 and comes out as 1.
        return pointsDown ? -value : value;
    }
}
