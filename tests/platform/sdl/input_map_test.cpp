// SPDX-License-Identifier: MIT
// Key meanings: the device's keys, and the keys that belong to the desktop window.
#include "platform/backend/sdl/input_map.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

using namespace platform::sdl;
using platform::Key;

// Checks two parts of the keyboard handling: MapKeyDown, which turns a key code, modifiers and
// optionally a scancode into an action, and AltTap, which decides whether releasing Alt counts as
// a tap. The MapKeyDown cases are independent single calls. An AltTap remembers earlier calls, so
// there the order of calls is the case itself, and each scenario starts with a fresh object.
TEST(MapKeyDown, DeviceKeysAndWindowKeys)
{
    auto key = [](Key k) { return KeyAction { KeyAction::Kind::Key, k, 0 }; };
    KeyAction toggle { KeyAction::Kind::ToggleFullscreen };
    KeyAction none {};
    struct Case {
        SDL_Keycode code = 0;
        std::uint16_t mod = 0;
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
        { SDLK_UP, KMOD_NONE, key(Key::Up) },
        { SDLK_DOWN, KMOD_NONE, key(Key::Down) },
        { SDLK_SPACE, KMOD_NONE, key(Key::Space) },
        { SDLK_F1, KMOD_NONE, key(Key::F1) },
        { SDLK_F10, KMOD_NONE, key(Key::F10) },
        { SDLK_a, KMOD_NONE, key(Key::A) },  // letters come as text too; as keys they serve the shortcuts
        { SDLK_h, KMOD_NONE, key(Key::H) },
        { SDLK_LALT, KMOD_LALT, none },  // Alt alone is a key only once released (AltTap)
        { SDLK_F4, KMOD_LALT, none },
        { SDLK_1, KMOD_NONE, none },
    };
    for (const Case& c : cases) {
        KeyAction got = MapKeyDown(c.code, c.mod);
        // The kind is compared for every row, key and ch only for the kind that uses them.
        // Modifiers are left to the next test.
        EXPECT_EQ(got.kind, c.expected.kind) << SDL_GetKeyName(c.code) << " mod " << c.mod;
        if (got.kind == KeyAction::Kind::Key) {
            EXPECT_EQ(got.key, c.expected.key) << SDL_GetKeyName(c.code);
        }
        if (got.kind == KeyAction::Kind::Char) {
            EXPECT_EQ(got.ch, c.expected.ch) << SDL_GetKeyName(c.code);
        }
    }
}

TEST(MapKeyDown, ModifiersComeWithTheKey)
{
    // The three flags are Shift, Ctrl and Alt in that order, and the left and right keys count
    // alike: right Ctrl with left Shift gives true, true, false.
    EXPECT_EQ(MapKeyDown(SDLK_n, KMOD_LCTRL).mods, (platform::KeyMods { false, true, false }));
    EXPECT_EQ(MapKeyDown(SDLK_q, KMOD_RCTRL | KMOD_LSHIFT).mods, (platform::KeyMods { true, true, false }));
    EXPECT_EQ(MapKeyDown(SDLK_LEFT, KMOD_NONE).mods, platform::KeyMods {});
    EXPECT_EQ(MapKeyDown(SDLK_F10, KMOD_RALT).mods, (platform::KeyMods { false, false, true }));
}

TEST(MapKeyDown, LetterOfALayoutWithoutLatinLettersComesFromItsPlace)
{
    // Cyrillic "р" lies where a Latin keyboard has H; a Latin letter wins over its place (AZERTY's A on Q).
    EXPECT_EQ(MapKeyDown(0x0440, KMOD_NONE, SDL_SCANCODE_H), (KeyAction { KeyAction::Kind::Key, Key::H, 0 }));
    EXPECT_EQ(MapKeyDown(SDLK_a, KMOD_NONE, SDL_SCANCODE_Q).key, Key::A);
    // The place helps only where the code is a letter of another script. A comma typed where a
    // Latin keyboard has M, as on AZERTY, must not turn into the M key.
    EXPECT_EQ(MapKeyDown(SDLK_COMMA, KMOD_NONE, SDL_SCANCODE_M).kind, KeyAction::Kind::None);
}

TEST(AltTap, OnlyAPressAndReleaseWithNothingBetween)
{
    AltTap alone;
    alone.KeyDown(SDLK_LALT);
    EXPECT_TRUE(alone.KeyUp(SDLK_LALT));
    // The first release used up the press, so a second release without a new KeyDown is no tap.
    EXPECT_FALSE(alone.KeyUp(SDLK_LALT));  // one tap, one menu

    AltTap withKey;  // Alt+Enter, Alt+F4: the release is no tap
    withKey.KeyDown(SDLK_RALT);
    // Another key going down while Alt is held spoils the tap, and letting that key go first does
    // not bring it back.
    withKey.KeyDown(SDLK_RETURN);
    withKey.KeyUp(SDLK_RETURN);
    EXPECT_FALSE(withKey.KeyUp(SDLK_RALT));

    AltTap withClick;
    withClick.KeyDown(SDLK_LALT);
    // A click is no key event, so it reaches AltTap through Interrupt, with the same effect as
    // another key.
    withClick.Interrupt();
    EXPECT_FALSE(withClick.KeyUp(SDLK_LALT));

    AltTap otherKey;
    // Pressed and released alone, just like a tap, but only Alt counts.
    otherKey.KeyDown(SDLK_a);
    EXPECT_FALSE(otherKey.KeyUp(SDLK_a));
}
