// Key meanings and the UTF-8 to UTF-16 conversion of typed text.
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

TEST(Utf8ToUtf16, OneUnitPerBmpCharacterAndPairsBeyond)
{
    struct Case {
        const char* utf8;
        std::u16string units;
    } cases[] = {
        { "", u"" },
        { "a Z", u"a Z" },
        { "\xD0\x96\xD0\xB6", u"\u0416\u0436" },          // Cyrillic, two bytes each
        { "\xE2\x82\xAC", u"\u20AC" },                    // three bytes
        { "\xF0\x9F\x98\x80", u"\xD83D\xDE00" },          // outside the BMP: a surrogate pair
        { "x\xF4\x8F\xBF\xBFy", u"x\xDBFF\xDFFFy" },      // U+10FFFF, the last character
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.units) << c.utf8;
}

TEST(Utf8ToUtf16, MalformedBytesBecomeReplacementCharacters)
{
    struct Case {
        const char* utf8;
        std::u16string units;
    } cases[] = {
        { "a\xFF" "b", u"a\uFFFDb" },
        { "\xD0", u"\uFFFD" },                        // cut short at the end
        { "\xE2\x82" "a", u"\uFFFD\uFFFDa" },         // cut short before a plain byte
        { "\xC0\xAF", u"\uFFFD\uFFFD" },              // overlong '/'
        { "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD" },    // an encoded surrogate
        { "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD" },  // past U+10FFFF
        { "\x80z", u"\uFFFDz" },                      // stray continuation byte
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.units) << c.utf8;
}
