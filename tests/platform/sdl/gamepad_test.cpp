// SPDX-License-Identifier: MIT
// A game controller on the desktop backend: SDL's virtual joystick, plugged in and out while the backend runs,
// its buttons and left stick arriving as the game's keys.
#include "platform/backend/sdl/sdl_backend.h"
#include "tests/support/sdl_dummy_drivers.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

using namespace platform;
using namespace platform::sdl;

namespace {

// Drives a running backend with an SDL virtual joystick and checks the keys that come out of its
// event queue. A test plugs the pad in, drains the queue so the backend can take notice of it,
// then sets a button or axis and collects what follows. PlugIn has to come before Press or Stick,
// which work on the pad it opened. Nothing here runs on a second thread: SDL sees the pad's state
// only while the backend is waiting for events.
class GamepadTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The test's window is hidden and never has the focus, which would keep a pad's events from it.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        SdlOptions options;
        options.hidden = true;
        options.sound = false;
        std::string error;
        backend = SdlBackend::Create(options, error);
        // The skip returns from SetUp, so the null backend is not touched below and the test body
        // does not run. TearDown still does, and finds no pad to remove.
        if (!backend)
            GTEST_SKIP() << "no window: " << error;
        // Events left from start-up are thrown away here, so they can't be counted as a test's
        // keys.
        Keys();
    }

    void TearDown() override { Unplug(); }

    void PlugIn()
    {
        // With the full count of axes and buttons, Press and Stick can pass controller enum values
        // straight on as joystick indices.
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        pad = SDL_JoystickOpen(index);
        ASSERT_NE(pad, nullptr) << SDL_GetError();
    }

    // May run with no pad or twice in a row, as when a test unplugs and TearDown follows. Index 0
    // is a valid device, so -1 marks none.
    void Unplug()
    {
        if (pad)
            SDL_JoystickClose(pad);
        pad = nullptr;
        if (index >= 0)
            SDL_JoystickDetachVirtual(index);
        index = -1;
    }

    // Every key the backend delivers until it has been quiet for a moment.
    std::vector<Key> Keys()
    {
        std::vector<Key> keys;
        // The deadline moves with each event: 100 ms of quiet ends the loop, not 100 ms in total.
        // Events of other kinds also extend it.
        while (auto e = backend->WaitEvent(backend->NowMs() + 100))
            if (e->kind == InputEvent::Kind::Key)
                keys.push_back(e->key);
        return keys;
    }

    std::vector<Key> Press(SDL_GameControllerButton button)
    {
        SDL_JoystickSetVirtualButton(pad, button, SDL_PRESSED);
        // SDL applies a virtual button only when it next updates its joysticks. Without this wait
        // the release would overwrite the press before it was seen.
        std::vector<Key> keys = Keys();
        SDL_JoystickSetVirtualButton(pad, button, SDL_RELEASED);
        for (Key k : Keys())
            keys.push_back(k);
        return keys;
    }

    // The axis stays where it was put, so calls in a row make one continuous movement.
    std::vector<Key> Stick(SDL_GameControllerAxis axis, Sint16 value)
    {
        SDL_JoystickSetVirtualAxis(pad, axis, value);
        return Keys();
    }

    std::unique_ptr<SdlBackend> backend;
    int index = -1;
    SDL_Joystick* pad = nullptr;
};

}

TEST_F(GamepadTest, ButtonsAreTheGamesKeysOncePerPress)
{
    PlugIn();
    Keys();
    EXPECT_EQ(backend->OpenGamepads(), 1u);
    const std::pair<SDL_GameControllerButton, std::vector<Key>> cases[] = {
        { SDL_CONTROLLER_BUTTON_DPAD_RIGHT, { Key::Right } },
        { SDL_CONTROLLER_BUTTON_DPAD_LEFT, { Key::Left } },
        { SDL_CONTROLLER_BUTTON_DPAD_UP, { Key::Up } },
        { SDL_CONTROLLER_BUTTON_DPAD_DOWN, { Key::Down } },
        { SDL_CONTROLLER_BUTTON_A, { Key::Return } },
        { SDL_CONTROLLER_BUTTON_B, { Key::Escape } },
        { SDL_CONTROLLER_BUTTON_START, { Key::F10 } },
        { SDL_CONTROLLER_BUTTON_Y, { Key::H } },
        { SDL_CONTROLLER_BUTTON_X, {} },
        { SDL_CONTROLLER_BUTTON_BACK, {} },
    };
    for (const auto& [button, keys] : cases)
        EXPECT_EQ(Press(button), keys) << SDL_GameControllerGetStringForButton(button);
}

TEST_F(GamepadTest, TheLeftStickPastHalfWayIsOneArrowUntilItComesBack)
{
    PlugIn();
    Keys();
    EXPECT_EQ(Stick(SDL_CONTROLLER_AXIS_LEFTX, 30000), std::vector<Key> { Key::Right });
    EXPECT_EQ(Stick(SDL_CONTROLLER_AXIS_LEFTX, 32767), std::vector<Key> {}) << "held, not pressed again";
    EXPECT_EQ(Stick(SDL_CONTROLLER_AXIS_LEFTX, 8000), std::vector<Key> {});
    // From 8000 to -20000 the stick changes sides, and the other arrow is a new press.
    EXPECT_EQ(Stick(SDL_CONTROLLER_AXIS_LEFTX, -20000), std::vector<Key> { Key::Left });
    EXPECT_EQ(Stick(SDL_CONTROLLER_AXIS_LEFTX, 0), std::vector<Key> {});
    EXPECT_EQ(Stick(SDL_CONTROLLER_AXIS_LEFTY, 20000), std::vector<Key> { Key::Down });
    // Straight from down to up with no stop in the middle: still one new arrow.
    EXPECT_EQ(Stick(SDL_CONTROLLER_AXIS_LEFTY, -32768), std::vector<Key> { Key::Up });
    EXPECT_EQ(Stick(SDL_CONTROLLER_AXIS_RIGHTX, 32767), std::vector<Key> {}) << "the right stick means nothing";
}

TEST_F(GamepadTest, APadPluggedInAndOutWhileRunningIsOpenedAndForgotten)
{
    EXPECT_EQ(backend->OpenGamepads(), 0u);
    PlugIn();
    Keys();
    EXPECT_EQ(backend->OpenGamepads(), 1u);
    Unplug();
    Keys();
    EXPECT_EQ(backend->OpenGamepads(), 0u);
    PlugIn();
    Keys();
    EXPECT_EQ(Press(SDL_CONTROLLER_BUTTON_A), std::vector<Key> { Key::Return }) << "a pad plugged in again plays";
}
