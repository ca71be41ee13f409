/*
 * Drains SDL's event queue and turns it into a list of engine input events. Poll passes each SDL
 * event to Handle, which sends it on by type to the key, button, axis or controller code. Held
 * keys and buttons are remembered as sets of names, so that a press or release is reported when
 * the state changes and can be undone on focus loss or unplugging. The sets store string views, so
 * the name functions must return text that lives as long as the program.
 */
#include "Sdl/SdlInput.h"

#include "Sdl/SdlKeyNames.h"

namespace Tervalon::Platform
{
    namespace
    {
        // A pull to 0.6 presses the trigger, easing back to 0.4 changes nothing, and 0.3 releases
        // it.
        constexpr float TriggerPressed = 0.5f;
        constexpr float TriggerReleased = 0.35f;

        InputEvent KeyEvent(InputEvent::Kind kind, std::string_view key)
        {
            InputEvent event;
            event.Type = kind;
            event.Key = std::string(key);
            return event;
        }

        InputEvent AxisEvent(std::string_view key, float value)
        {
            InputEvent event = KeyEvent(InputEvent::Kind::Axis, key);
            event.Value = value;
            return event;
        }
    }

    std::unique_ptr<SdlInput> SdlInput::Open(std::string& error)
    {
        // The constructor is private, which rules out make_unique here.
        std::unique_ptr<SdlInput> input(new SdlInput());
        if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
        {
            error = std::string("SDL input: ") + SDL_GetError();
            return nullptr;
        }
        // Set only once SDL has started, so that destroying a failed instance does not shut down
        // subsystems it never opened.
        input->Started = true;
        // Controllers already plugged in arrive as "added" events on the first poll.
        return input;
    }

    SdlInput::~SdlInput()
    {
        // Controllers are closed while their subsystem is still running.
        for (auto& [id, controller] : Controllers)
            SDL_GameControllerClose(controller.Handle);
        if (Started)
            SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    }

    std::vector<InputEvent> SdlInput::Poll()
    {
        std::vector<InputEvent> out;
        SDL_Event event;
        while (SDL_PollEvent(&event))
            Handle(event, out);
        return out;
    }

    void SdlInput::Handle(const SDL_Event& event, std::vector<InputEvent>& out)
    {
        switch (event.type)
        {
        case SDL_QUIT:
            out.push_back({InputEvent::Kind::Quit, {}, 0, 0, 0});
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            OnKey(event.key, out);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            OnButton(event.cbutton, out);
            break;
        case SDL_CONTROLLERAXISMOTION:
            OnAxis(event.caxis, out);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            AddController(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            RemoveController(event.cdevice.which, out);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                out.push_back({InputEvent::Kind::FocusGained, {}, 0, 0, 0});
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            {
                // The releases go out ahead of FocusLost, so a receiver that stops listening at
                // that event has already seen them. Controller buttons are not touched here.
                ReleaseKeys(out);
                out.push_back({InputEvent::Kind::FocusLost, {}, 0, 0, 0});
            }
            else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                out.push_back({InputEvent::Kind::Resized, {}, 0, event.window.data1, event.window.data2});
            else if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                out.push_back({InputEvent::Kind::WindowClose, {}, 0, 0, 0});
            break;
        default:
            break;
        }
    }

    void SdlInput::OnKey(const SDL_KeyboardEvent& key, std::vector<InputEvent>& out)
    {
        const std::string_view name = KeyNameOf(key.keysym.sym);
        // Auto-repeat from a key held down is dropped, as are keys without an engine name.
        if (name.empty() || key.repeat != 0)
            return;
        const bool down = key.type == SDL_KEYDOWN;
        // An insert that adds nothing means the name was already down; an erase that removes
        // nothing means it was already up. With both Enter keys pressed, one KeyDown goes out, the
        // first release sends KeyUp and the second sends nothing. The same test swallows the late
        // release of a key that ReleaseKeys already reported.
        if (down ? !HeldKeys.insert(name).second : HeldKeys.erase(name) == 0)
            return; // Enter and keypad Enter share a name; report the name's edges once
        out.push_back(KeyEvent(down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, name));
    }

    void SdlInput::OnButton(const SDL_ControllerButtonEvent& button, std::vector<InputEvent>& out)
    {
        // Held buttons are kept per controller, so two pads pressing the same button each report
        // it.
        auto it = Controllers.find(button.which);
        const std::string_view name = ButtonNameOf(static_cast<SDL_GameControllerButton>(button.button));
        if (it == Controllers.end() || name.empty())
            return;
        const bool down = button.state == SDL_PRESSED;
        if (down ? !it->second.HeldButtons.insert(name).second : it->second.HeldButtons.erase(name) == 0)
            return;
        out.push_back(KeyEvent(down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, name));
    }

    void SdlInput::OnAxis(const SDL_ControllerAxisEvent& axis, std::vector<InputEvent>& out)
    {
        auto it = Controllers.find(axis.which);
        const auto which = static_cast<SDL_GameControllerAxis>(axis.axis);
        const std::string_view name = AxisNameOf(which);
        if (it == Controllers.end() || name.empty())
            return;
        // Remembered so that RemoveController can send this axis back to zero.
        it->second.MovedAxes.insert(name);
        const float value = AxisValueOf(which, axis.value);
        out.push_back(AxisEvent(name, value));
        if (const std::string_view trigger = TriggerButtonOf(which); !trigger.empty())
        {
            // Apart thresholds, so a trigger resting near one does not chatter.
            Controller& controller = it->second;
            // The trigger's button name joins HeldButtons, so unplugging a controller with the
            // trigger pulled releases it like an ordinary button.
            if (value > TriggerPressed && controller.HeldButtons.insert(trigger).second)
                out.push_back(KeyEvent(InputEvent::Kind::KeyDown, trigger));
            else if (value < TriggerReleased && controller.HeldButtons.erase(trigger) != 0)
                out.push_back(KeyEvent(InputEvent::Kind::KeyUp, trigger));
        }
    }

    void SdlInput::AddController(int deviceIndex)
    {
        // SDL's "added" event carries a device index, while later events carry the instance id, so
        // the map is keyed by the latter.
        const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
        // SDL counts opens of the same controller; a second one here would not be matched by the
        // single close.
        if (Controllers.count(instance) != 0)
            return;
        SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
        if (!handle)
            return;
        Controllers[instance].Handle = handle;
    }

    void SdlInput::RemoveController(SDL_JoystickID instance, std::vector<InputEvent>& out)
    {
        auto it = Controllers.find(instance);
        if (it == Controllers.end())
            return;
        // Once the controller is gone SDL has no more input from it, so the closing events are
        // made up here: buttons up, then axes to zero.
        for (std::string_view button : it->second.HeldButtons)
            out.push_back(KeyEvent(InputEvent::Kind::KeyUp, button));
        for (std::string_view axis : it->second.MovedAxes)
            out.push_back(AxisEvent(axis, 0));
        SDL_GameControllerClose(it->second.Handle);
        Controllers.erase(it);
    }

    void SdlInput::ReleaseKeys(std::vector<InputEvent>& out)
    {
        for (std::string_view key : HeldKeys)
            out.push_back(KeyEvent(InputEvent::Kind::KeyUp, key));
        // After this a new press counts as an edge again.
        HeldKeys.clear();
    }
}
