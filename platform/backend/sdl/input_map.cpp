// Key meanings for the desktop backend's input.
#include "platform/backend/sdl/input_map.h"

namespace platform::sdl {

KeyAction MapKeyDown(SDL_Keycode key, std::uint16_t mod)
{
    auto asKey = [](Key k) { return KeyAction { KeyAction::Kind::Key, k, 0 }; };
    bool alt = (mod & KMOD_ALT) != 0;
    switch (key) {
    case SDLK_F11:
        return { KeyAction::Kind::ToggleFullscreen };
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        // Alt+Enter belongs to the desktop window; the program must not see it as an OK.
        if (alt)
            return { KeyAction::Kind::ToggleFullscreen };
        return asKey(Key::Return);
    case SDLK_ESCAPE:
        return asKey(Key::Escape);
    case SDLK_BACKSPACE:
        // The device delivered BackSpace as character 8 and edits act on that character; a separate key
        // event as well would erase twice.
        return { KeyAction::Kind::Char, Key::BackSpace, 8 };
    case SDLK_DELETE:
        return asKey(Key::Delete);
    case SDLK_LEFT:
        return asKey(Key::Left);
    case SDLK_RIGHT:
        return asKey(Key::Right);
    case SDLK_HOME:
        return asKey(Key::Home);
    case SDLK_END:
        return asKey(Key::End);
    case SDLK_TAB:
        return asKey(Key::Tab);
    default:
        return {};
    }
}

}
