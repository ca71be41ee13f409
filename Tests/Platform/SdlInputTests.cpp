/*
 * Feeds SdlInput from a virtual controller and from pushed SDL events, then checks what Poll hands
 * out. Poll reports changes since the previous call and not states, so a test alters something,
 * polls once and compares the events as text from Describe. The controller tests share a fixture
 * that plugs the device in and out around each test. Losing the controller or the window focus has
 * to release whatever was held, which two of the tests check.
 */
#include "Sdl/SdlInput.h"
#include "Sdl/SdlKeyNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Tervalon::Platform;

namespace
{
    // Turns events into one comparable string. Axis values are multiplied by 100 and cut to whole
    // numbers, so 0.617 reads 61. Kinds without a case, such as FocusLost, leave no trace and need
    // a check of their own.
    std::string Describe(const std::vector<InputEvent>& events)
    {
        std::string text;
        for (const InputEvent& e : events)
        {
            switch (e.Type)
            {
            case InputEvent::Kind::KeyDown: text += "down " + e.Key + "; "; break;
            case InputEvent::Kind::KeyUp: text += "up " + e.Key + "; "; break;
            case InputEvent::Kind::Axis: text += "axis " + e.Key + " " + std::to_string(static_cast<int>(e.Value * 100)) + "; "; break;
            default: break;
            }
        }
        return text;
    }

    // A virtual game controller plugged in for one test, driven button by button.
    class VirtualController : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            std::string error;
            // Opened before the virtual joystick is attached, since nothing else in this fixture
            // starts SDL's joystick support.
            Input = SdlInput::Open(error);
            ASSERT_NE(Input, nullptr) << error;
            const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
            ASSERT_GE(device, 0) << SDL_GetError();
            // Stored only after the check, so Device stays at -1 when attaching failed and
            // TearDown has nothing to detach.
            Device = device;
            Joystick = SDL_JoystickOpen(device);
            ASSERT_NE(Joystick, nullptr) << SDL_GetError();
            // This poll lets the input notice the new controller, and it takes the arrival events
            // away from the first poll of the test.
            Input->Poll();
            ASSERT_EQ(Input->ControllerCount(), 1);
        }

        void TearDown() override
        {
            if (Joystick)
                SDL_JoystickClose(Joystick);
            if (Device >= 0)
                SDL_JoystickDetachVirtual(Device);
            // Polled once more after detaching, so the removal is handled while Input still
            // exists.
            if (Input)
                Input->Poll();
            Input.reset();
        }

        std::vector<InputEvent> Press(SDL_GameControllerButton button, bool down)
        {
            // Changes only the state of the virtual device; the event comes out of the Poll that
            // follows.
            SDL_JoystickSetVirtualButton(Joystick, button, down ? SDL_PRESSED : SDL_RELEASED);
            return Input->Poll();
        }

        std::unique_ptr<SdlInput> Input;
        SDL_Joystick* Joystick = nullptr;
        int Device = -1;
    };
}

TEST_F(VirtualController, ButtonsArriveAsEngineKeyEdges)
{
    struct Case
    {
        SDL_GameControllerButton Button;
        const char* Key;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, "Gamepad_FaceButton_Bottom"}, {SDL_CONTROLLER_BUTTON_B, "Gamepad_FaceButton_Right"},
        {SDL_CONTROLLER_BUTTON_X, "Gamepad_FaceButton_Left"},   {SDL_CONTROLLER_BUTTON_Y, "Gamepad_FaceButton_Top"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Gamepad_LeftShoulder"}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Gamepad_RightShoulder"},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, "Gamepad_LeftThumbstick"}, {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "Gamepad_RightThumbstick"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "Gamepad_DPad_Up"},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Gamepad_DPad_Down"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Gamepad_DPad_Left"}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Gamepad_DPad_Right"},
        {SDL_CONTROLLER_BUTTON_START, "Gamepad_Special_Right"}, {SDL_CONTROLLER_BUTTON_BACK, "Gamepad_Special_Left"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Describe(Press(c.Button, true)), std::string("down ") + c.Key + "; ");
        EXPECT_EQ(Describe(Press(c.Button, true)), "") << "holding is not a new press";
        // Each button is released before the next is tried, so nothing held carries over into the
        // next case.
        EXPECT_EQ(Describe(Press(c.Button, false)), std::string("up ") + c.Key + "; ");
    }
}

TEST_F(VirtualController, LeftStickForwardIsPositiveY)
{
    // SDL counts a stick pushed forward as negative, so full forward must come out with its sign
    // turned, as +1. Half travel on X must stay 0.5, with nothing taken off for a dead zone.
    SDL_JoystickSetVirtualAxis(Joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    SDL_JoystickSetVirtualAxis(Joystick, SDL_CONTROLLER_AXIS_LEFTX, 16384);
    const std::string events = Describe(Input->Poll());
    // Searched for and not compared whole, so the test does not depend on which axis is reported
    // first.
    EXPECT_NE(events.find("axis Gamepad_LeftY 100;"), std::string::npos) << events;
    EXPECT_NE(events.find("axis Gamepad_LeftX 50;"), std::string::npos) << events;
}

TEST_F(VirtualController, TriggersPressAsButtonsWithoutChatter)
{
    // A virtual trigger's raw axis spans the full signed range; the controller reads 0..32767.
    auto pull = [&](int pulled) {
        // Undoes SDL's mapping: a pull of 8000 is sent as -16768, which the controller reads as
        // 8000 again. That is 0.244 of 32767 and prints as 24.
        SDL_JoystickSetVirtualAxis(Joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, static_cast<Sint16>(pulled * 2 - 32768));
        return Describe(Input->Poll());
    };
    EXPECT_EQ(pull(8000), "axis Gamepad_RightTriggerAxis 24; ");
    // The press comes somewhere above 8000 and the release somewhere below 14000, so the pull of
    // 14000 on the way back changes the axis but not the button.
    EXPECT_EQ(pull(20000), "axis Gamepad_RightTriggerAxis 61; down Gamepad_RightTrigger; ");
    EXPECT_EQ(pull(14000), "axis Gamepad_RightTriggerAxis 42; ") << "between the thresholds it stays down";
    EXPECT_EQ(pull(3000), "axis Gamepad_RightTriggerAxis 9; up Gamepad_RightTrigger; ");
}

TEST_F(VirtualController, UnpluggingReleasesWhatWasHeld)
{
    Press(SDL_CONTROLLER_BUTTON_A, true);
    SDL_JoystickSetVirtualAxis(Joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Input->Poll();
    SDL_JoystickClose(Joystick);
    // Cleared together with Device below, so TearDown does not close or detach the controller a
    // second time.
    Joystick = nullptr;
    SDL_JoystickDetachVirtual(Device);
    Device = -1;
    const std::string events = Describe(Input->Poll());
    // Nobody let go of the button or the stick; both events come from the unplugging alone, so a
    // game does not keep moving.
    EXPECT_NE(events.find("up Gamepad_FaceButton_Bottom;"), std::string::npos) << events;
    EXPECT_NE(events.find("axis Gamepad_LeftX 0;"), std::string::npos) << events;
    EXPECT_EQ(Input->ControllerCount(), 0);
}

TEST(KeyNames, KeyboardKeysMapToEngineNames)
{
    // The two Enter keys share one engine name, and F13 stands for keys without one, which give an
    // empty string.
    const std::pair<SDL_Keycode, const char*> cases[] = {
        {SDLK_w, "W"},          {SDLK_a, "A"},         {SDLK_z, "Z"},        {SDLK_1, "One"},     {SDLK_3, "Three"},
        {SDLK_F9, "F9"},        {SDLK_F10, "F10"},     {SDLK_RETURN, "Enter"}, {SDLK_KP_ENTER, "Enter"},
        {SDLK_ESCAPE, "Escape"}, {SDLK_SPACE, "SpaceBar"}, {SDLK_BACKSPACE, "BackSpace"}, {SDLK_UP, "Up"},
        {SDLK_DOWN, "Down"},    {SDLK_LEFT, "Left"},   {SDLK_RIGHT, "Right"}, {SDLK_HOME, "Home"}, {SDLK_CAPSLOCK, "CapsLock"}, {SDLK_QUOTE, "Apostrophe"}, {SDLK_F13, ""},
    };
    for (const auto& [key, name] : cases)
        EXPECT_EQ(KeyNameOf(key), name) << SDL_GetKeyName(key);
}

namespace
{
    void PushKey(SDL_Keycode key, bool down, int repeat = 0)
    {
        // Starts zeroed, so the fields not set below have a known value. SDL copies the event into
        // its queue, so a local one is enough.
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.type = event.type;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = static_cast<Uint8>(repeat);
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }
}

TEST(SdlInputKeyboard, ReportsEachKeyEdgeOnceAndReleasesOnFocusLoss)
{
    std::string error;
    auto input = SdlInput::Open(error);
    ASSERT_NE(input, nullptr) << error;
    // Clears whatever opening the input left in the queue, so the first comparison sees only the
    // keys pushed below.
    input->Poll();
    PushKey(SDLK_w, true);
    PushKey(SDLK_w, true, 1); // auto-repeat
    PushKey(SDLK_RETURN, true);
    PushKey(SDLK_KP_ENTER, true);
    PushKey(SDLK_F13, true); // no engine name
    // Five pushes make two events: the repeat is ignored, the second Enter key adds nothing to a
    // name already down, and F13 has no name.
    EXPECT_EQ(Describe(input->Poll()), "down W; down Enter; ");

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    const std::vector<InputEvent> events = input->Poll();
    // The order is part of the check: Enter comes before W although W was pressed first.
    EXPECT_EQ(Describe(events), "up Enter; up W; ");
    // Describe passes over this kind of event, so it is looked for in the list itself.
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const InputEvent& e) { return e.Type == InputEvent::Kind::FocusLost; }));

    PushKey(SDLK_w, false); // already released by the focus loss
    EXPECT_EQ(Describe(input->Poll()), "");
}
