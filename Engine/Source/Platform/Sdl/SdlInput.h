#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Tervalon::Platform
{
    struct InputEvent
    {
        enum class Kind
        {
            KeyDown,
            KeyUp,
            Axis,
            Quit,
            WindowClose,
            FocusGained,
            FocusLost,
            Resized
        };
        Kind Type = Kind::Quit;
        std::string Key; // engine key name for key and axis events
        float Value = 0; // axis value
        int Width = 0, Height = 0;
    };

    // Keyboard, game controllers (hot-plugged) and window events from SDL, turned into
    // the engine's key names. A key held when focus is lost or a controller that goes
    // away reports its keys released, so nothing stays stuck down.
    class SdlInput
    {
    public:
        static std::unique_ptr<SdlInput> Open(std::string& error);
        ~SdlInput();
        SdlInput(const SdlInput&) = delete;
        SdlInput& operator=(const SdlInput&) = delete;

        std::vector<InputEvent> Poll();
        int ControllerCount() const { return static_cast<int>(Controllers.size()); }

    private:
        struct Controller
        {
            SDL_GameController* Handle = nullptr;
            std::set<std::string_view> HeldButtons;
            std::set<std::string_view> MovedAxes;
        };

        SdlInput() = default;
        void Handle(const SDL_Event& event, std::vector<InputEvent>& out);
        void OnKey(const SDL_KeyboardEvent& key, std::vector<InputEvent>& out);
        void OnButton(const SDL_ControllerButtonEvent& button, std::vector<InputEvent>& out);
        void OnAxis(const SDL_ControllerAxisEvent& axis, std::vector<InputEvent>& out);
        void AddController(int deviceIndex);
        void RemoveController(SDL_JoystickID instance, std::vector<InputEvent>& out);
        void ReleaseKeys(std::vector<InputEvent>& out);

        bool Started = false;
        std::set<std::string_view> HeldKeys;
        std::map<SDL_JoystickID, Controller> Controllers;
    };
}
