// Key meanings and UTF-8 decoding for the desktop backend's input.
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

std::u16string Utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        unsigned char lead = byte(i);
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        char32_t cp = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        bool ok = length > 0 && i + length <= text.size();
        for (int k = 1; ok && k < length; ++k) {
            unsigned char c = byte(i + k);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static constexpr char32_t kMinimum[] = { 0, 0, 0x80, 0x800, 0x10000 };
        if (ok && (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (!ok) {
            out.push_back(u'\xFFFD');
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += length;
    }
    return out;
}

}
