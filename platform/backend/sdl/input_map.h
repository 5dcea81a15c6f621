// SPDX-License-Identifier: MIT
// Translation of desktop keys into the device's key and character input.
#pragma once

#include "platform/backend/backend.h"

#include <SDL_keycode.h>

#include <cstdint>

namespace platform::sdl {

struct KeyAction {
    enum class Kind { None, Key, Char, ToggleFullscreen };
    Kind kind = Kind::None;
    Key key = Key::Return;
    char16_t ch = 0;
    KeyMods mods {};
    bool operator==(const KeyAction&) const = default;
};

// What a key press means to the program; `mod` is SDL's modifier state at the press. A letter key is named by
// its Latin letter, or, on a layout without one (Cyrillic), by its place on the keyboard (`scancode`).
KeyAction MapKeyDown(SDL_Keycode key, std::uint16_t mod, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN);

// Whether a held key's repeats reach the program: moving and erasing repeat, opening and choosing do not.
bool Repeats(Key key);

// Tells a tap of Alt alone (press and release, nothing between) from Alt held with another key or a click.
class AltTap {
public:
    void KeyDown(SDL_Keycode key);
    // True when this release ends a tap of Alt alone.
    bool KeyUp(SDL_Keycode key);
    // A click or a lost focus: the Alt held now is no tap.
    void Interrupt() { m_armed = false; }

private:
    bool m_armed = false;
};

}
