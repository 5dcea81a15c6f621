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
    bool operator==(const KeyAction&) const = default;
};

// What a key press means to the program; `mod` is SDL's modifier state at the press.
KeyAction MapKeyDown(SDL_Keycode key, std::uint16_t mod);

}
