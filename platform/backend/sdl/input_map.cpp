// SPDX-License-Identifier: MIT
// Key meanings and the tap of Alt alone for the desktop backend's input.
#include "platform/backend/sdl/input_map.h"

#include <optional>

namespace platform::sdl {

namespace {

bool IsAlt(SDL_Keycode key)
{
    return key == SDLK_LALT || key == SDLK_RALT;
}

std::optional<Key> Letter(SDL_Keycode key, SDL_Scancode scancode)
{
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (key - SDLK_a));
    // Not a Latin letter: the key's place says which letter it stands for.
    if (!(key >= 0x20 && key < 0x80) && scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
    return std::nullopt;
}

}

KeyAction MapKeyDown(SDL_Keycode key, std::uint16_t mod, SDL_Scancode scancode)
{
    KeyMods mods { (mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0 };
    auto asKey = [&](Key k) { return KeyAction { KeyAction::Kind::Key, k, 0, mods }; };
    bool alt = mods.alt;
    switch (key) {
    case SDLK_F11: return { KeyAction::Kind::ToggleFullscreen };
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        // Alt+Enter belongs to the desktop window; the program must not see it as an OK.
        if (alt)
            return { KeyAction::Kind::ToggleFullscreen };
        return asKey(Key::Return);
    case SDLK_ESCAPE: return asKey(Key::Escape);
    case SDLK_BACKSPACE:
        // The device delivered BackSpace as character 8 and edits act on that character; a separate key
        // event as well would erase twice.
        return { KeyAction::Kind::Char, Key::BackSpace, 8 };
    case SDLK_DELETE: return asKey(Key::Delete);
    case SDLK_LEFT: return asKey(Key::Left);
    case SDLK_RIGHT: return asKey(Key::Right);
    case SDLK_UP: return asKey(Key::Up);
    case SDLK_DOWN: return asKey(Key::Down);
    case SDLK_HOME: return asKey(Key::Home);
    case SDLK_END: return asKey(Key::End);
    case SDLK_TAB: return asKey(Key::Tab);
    case SDLK_SPACE: return asKey(Key::Space);
    case SDLK_F1: return asKey(Key::F1);
    case SDLK_F10: return asKey(Key::F10);
    default: break;
    }
    // Letters come as text too; as keys they serve the shortcuts.
    if (auto letter = Letter(key, scancode))
        return asKey(*letter);
    return {};
}

bool Repeats(Key key)
{
    switch (key) {
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down:
    case Key::Delete:
    case Key::Home:
    case Key::End: return true;
    default: return false;
    }
}

void AltTap::KeyDown(SDL_Keycode key)
{
    m_armed = IsAlt(key);
}

bool AltTap::KeyUp(SDL_Keycode key)
{
    bool tap = m_armed && IsAlt(key);
    m_armed = false;
    return tap;
}

}
