// Translation of desktop keys and typed UTF-8 text into the device's key and character input.
#pragma once

#include "platform/backend/backend.h"

#include <SDL_keycode.h>

#include <string>
#include <string_view>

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

// UTF-8 text as UTF-16 code units; a malformed sequence gives one U+FFFD per bad byte.
std::u16string Utf8ToUtf16(std::string_view text);

}
