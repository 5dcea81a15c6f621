// Key meanings: the device's keys, and the keys that belong to the desktop window.
#include "platform/backend/sdl/input_map.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

using namespace platform::sdl;
using platform::Key;

TEST(MapKeyDown, DeviceKeysAndWindowKeys)
{
    auto key = [](Key k) { return KeyAction { KeyAction::Kind::Key, k, 0 }; };
    KeyAction toggle { KeyAction::Kind::ToggleFullscreen };
    KeyAction none {};
    struct Case {
        SDL_Keycode code;
        std::uint16_t mod;
        KeyAction expected;
    } cases[] = {
        { SDLK_RETURN, KMOD_NONE, key(Key::Return) },
        { SDLK_KP_ENTER, KMOD_NONE, key(Key::Return) },
        { SDLK_RETURN, KMOD_LSHIFT, key(Key::Return) },
        { SDLK_RETURN, KMOD_LALT, toggle },
        { SDLK_RETURN, KMOD_RALT, toggle },
        { SDLK_KP_ENTER, KMOD_LALT, toggle },
        { SDLK_F11, KMOD_NONE, toggle },
        { SDLK_ESCAPE, KMOD_NONE, key(Key::Escape) },
        { SDLK_BACKSPACE, KMOD_NONE, KeyAction { KeyAction::Kind::Char, Key::BackSpace, 8 } },
        { SDLK_DELETE, KMOD_NONE, key(Key::Delete) },
        { SDLK_LEFT, KMOD_NONE, key(Key::Left) },
        { SDLK_RIGHT, KMOD_NONE, key(Key::Right) },
        { SDLK_HOME, KMOD_NONE, key(Key::Home) },
        { SDLK_END, KMOD_NONE, key(Key::End) },
        { SDLK_TAB, KMOD_NONE, key(Key::Tab) },
        { SDLK_a, KMOD_NONE, none },  // letters come as text, not as keys
        { SDLK_UP, KMOD_NONE, none },
        { SDLK_F4, KMOD_LALT, none },
    };
    for (const Case& c : cases) {
        KeyAction got = MapKeyDown(c.code, c.mod);
        EXPECT_EQ(got.kind, c.expected.kind) << SDL_GetKeyName(c.code) << " mod " << c.mod;
        if (got.kind == KeyAction::Kind::Key) {
            EXPECT_EQ(got.key, c.expected.key) << SDL_GetKeyName(c.code);
        }
        if (got.kind == KeyAction::Kind::Char) {
            EXPECT_EQ(got.ch, c.expected.ch) << SDL_GetKeyName(c.code);
        }
    }
}
