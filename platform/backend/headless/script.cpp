// SPDX-License-Identifier: MIT
// Parses the headless driver's script lines into steps, rejecting anything it cannot run exactly.
#include "platform/backend/headless/script.h"

#include "platform/base/utf8.h"
#include "platform/graphics/surface.h"

#include <array>
#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

namespace platform::headless {

namespace {

// Turns script text into steps that the headless backend can run without further checks.
// ParseScript feeds lines to ParseScriptLine, which takes the verb and then its arguments off the
// front of one shared view, `rest`, so the order of the NextWord calls is the order of the words.
// Branches that take arguments word by word refuse a line with anything left over. The text branch
// goes back to the raw line instead, because blanks matter there.
constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 320;

// Also drops the carriage return that getline leaves on lines ending in CR LF.
std::string_view TrimRight(std::string_view s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::string_view TrimLeft(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    return s;
}

// Splits off the next blank-separated word.
std::string_view NextWord(std::string_view& rest)
{
    // Gives an empty word when nothing is left. The blank after the word stays in `rest`, which is
    // why callers trim before testing for leftovers.
    rest = TrimLeft(rest);
    size_t end = 0;
    while (end < rest.size() && rest[end] != ' ' && rest[end] != '\t')
        ++end;
    std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    return word;
}

// Accepts a word only if the number fills it: "12x", "+5", an empty word and a value too large for
// T all give nullopt, as does "-5" for an unsigned T.
template <class T>
std::optional<T> ParseNumber(std::string_view word)
{
    T value{};
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || ec != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

std::optional<Key> KeyByName(std::string_view name)
{
    // The array size must match the number of entries. A spare slot would hold an empty name and
    // the first Key, so an empty word would be taken as Return.
    static constexpr std::array<std::pair<std::string_view, Key>, 15> kKeys = { {
        { "Return", Key::Return },
        { "Escape", Key::Escape },
        { "BackSpace", Key::BackSpace },
        { "Delete", Key::Delete },
        { "Left", Key::Left },
        { "Right", Key::Right },
        { "Up", Key::Up },
        { "Down", Key::Down },
        { "Home", Key::Home },
        { "End", Key::End },
        { "Tab", Key::Tab },
        { "Space", Key::Space },
        { "F1", Key::F1 },
        { "F10", Key::F10 },
        { "Alt", Key::Alt },
    } };
    for (const auto& [n, k] : kKeys)
        if (n == name)
            return k;
    // A letter key by its upper-case letter.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'A'));
    return std::nullopt;
}

// "ctrl+shift+N": the modifiers before the key's name, each once, in any order.
std::optional<std::pair<Key, KeyMods>> KeyWithMods(std::string_view text)
{
    KeyMods mods;
    // "ctrl+shift+N" loses "ctrl+", then "shift+", and leaves "N" for the lookup. A plus at the
    // very end stops the loop, so "ctrl+" is looked up whole and refused.
    for (std::size_t plus = text.find('+'); plus != std::string_view::npos && plus + 1 < text.size(); plus = text.find('+')) {
        std::string_view mod = text.substr(0, plus);
        bool* flag = mod == "ctrl" ? &mods.ctrl : mod == "shift" ? &mods.shift : mod == "alt" ? &mods.alt : nullptr;
        if (!flag || *flag)
            return std::nullopt;
        *flag = true;
        text.remove_prefix(plus + 1);
    }
    auto key = KeyByName(text);
    // Alt is the tap of Alt alone; with a modifier it would be a chord that means nothing.
    if (!key || (*key == Key::Alt && mods != KeyMods {}))
        return std::nullopt;
    return std::pair { *key, mods };
}

// A shot name becomes a file name inside the shots folder: nothing that could leave it.
bool IsSafeShotName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    // A zero character would cut the path short when it is passed to fopen as a C string.
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0')
            return false;
    return true;
}

InputEvent AtPoint(InputEvent::Kind kind, int x, int y)
{
    InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    return e;
}

}

std::variant<std::monostate, ScriptStep, ScriptError> ParseScriptLine(std::string_view line, int lineNumber)
{
    auto fail = [lineNumber](std::string message) { return ScriptError { lineNumber, std::move(message) }; };
    std::string_view trimmed = TrimLeft(TrimRight(line));
    // A # starts a comment only as the first non-blank character; "wait 5 # pause" is refused for
    // its extra words.
    if (trimmed.empty() || trimmed.front() == '#')
        return std::monostate {};

    std::string_view rest = trimmed;
    std::string_view verb = NextWord(rest);
    ScriptStep step;
    step.line = lineNumber;

    if (verb == "wait") {
        auto ms = ParseNumber<std::uint64_t>(NextWord(rest));
        // The cap of 2^40 ms, about 34.8 years, keeps the virtual clock far from overflow: more
        // than 16 million such waits fit in 64 bits.
        if (!ms || !TrimLeft(rest).empty() || *ms > (std::uint64_t(1) << 40))
            return fail("wait needs one whole number of milliseconds");
        step.action = WaitStep { *ms };
        return step;
    }
    if (verb == "tap" || verb == "down" || verb == "up") {
        auto x = ParseNumber<int>(NextWord(rest));
        auto y = ParseNumber<int>(NextWord(rest));
        if (!x || !y || !TrimLeft(rest).empty())
            return fail(std::string(verb) + " needs two whole numbers X Y");
        // Valid points run from 0,0 to 239,319, so "tap 240 0" is refused.
        if (*x < 0 || *x >= kScreenWidth || *y < 0 || *y >= kScreenHeight)
            return fail(std::string(verb) + " point is outside the 240x320 screen");
        std::vector<InputEvent> events;
        // A tap passes both tests and gives a press followed by a release at the same point;
        // "down" and "up" give one event each.
        if (verb != "up")
            events.push_back(AtPoint(InputEvent::Kind::StylusDown, *x, *y));
        if (verb != "down")
            events.push_back(AtPoint(InputEvent::Kind::StylusUp, *x, *y));
        step.action = std::move(events);
        return step;
    }
    if (verb == "move") {
        auto x = ParseNumber<int>(NextWord(rest));
        auto y = ParseNumber<int>(NextWord(rest));
        if (!x || !y || !TrimLeft(rest).empty())
            return fail("move needs two whole numbers X Y");
        if (*x < 0 || *x >= kScreenWidth || *y < 0 || *y >= kScreenHeight)
            return fail("move point is outside the 240x320 screen");
        step.action = std::vector<InputEvent> { AtPoint(InputEvent::Kind::MouseMove, *x, *y) };
        return step;
    }
    if (verb == "key") {
        std::string_view name = NextWord(rest);
        auto key = KeyWithMods(name);
        // A missing name and extra words end up here too, with the same message.
        if (!key || !TrimLeft(rest).empty())
            return fail("unknown key '" + std::string(name) + "'");
        InputEvent e;
        // The device's keyboard sends BackSpace as the character 8, not as a key.
        if (key->first == Key::BackSpace) {
            // The character event built below carries no modifiers, so one given here would be
            // lost without notice.
            if (key->second != KeyMods {})
                return fail("BackSpace takes no modifier");
            e.kind = InputEvent::Kind::Char;
            e.ch = 8;
        } else {
            e.kind = InputEvent::Kind::Key;
            e.key = key->first;
            e.mods = key->second;
        }
        step.action = std::vector<InputEvent> { e };
        return step;
    }
    if (verb == "text") {
        // The rest of the line after one separating blank; trailing blanks are typed too.
        std::string_view whole = line;
        // Starts again from `line`, since `trimmed` has lost the trailing blanks that must be
        // typed.
        if (!whole.empty() && whole.back() == '\r')
            whole.remove_suffix(1);
        // Skips the four letters of the verb, then one blank: "text  hi" with two blanks types a
        // blank, h and i. A bare "text" is accepted and gives no events.
        std::string_view text = TrimLeft(whole).substr(4);
        if (!text.empty())
            text.remove_prefix(1);
        // A typo must never type a replacement character, so the whole line is refused.
        if (auto bad = FirstInvalidUtf8(text))
            return fail("text is not valid UTF-8 (byte " + std::to_string(*bad + 1) + " of the text)");
        std::vector<InputEvent> events;
        // A character above U+FFFF takes two UTF-16 units and so arrives as two events, high
        // surrogate first.
        for (char16_t u : Utf8ToUtf16(text)) {
            InputEvent e;
            e.kind = InputEvent::Kind::Char;
            e.ch = u;
            events.push_back(e);
        }
        step.action = std::move(events);
        return step;
    }
    if (verb == "command") {
        auto id = ParseNumber<int>(NextWord(rest));
        if (!id || *id < 0 || *id > 0xFFFF || !TrimLeft(rest).empty())
            return fail("command needs one id from 0 to 65535");
        InputEvent e;
        e.kind = InputEvent::Kind::Command;
        e.command = *id;
        step.action = std::vector<InputEvent> { e };
        return step;
    }
    if (verb == "close") {
        // The desktop window closed, or SIGTERM: the program leaves as it does there.
        if (!TrimLeft(rest).empty())
            return fail("close takes nothing after it");
        InputEvent e;
        e.kind = InputEvent::Kind::Close;
        step.action = std::vector<InputEvent> { e };
        return step;
    }
    if (verb == "shot") {
        std::string_view name = NextWord(rest);
        // Names cannot contain blanks, since the second word would count as a leftover.
        if (!IsSafeShotName(name) || !TrimLeft(rest).empty())
            return fail("shot needs one file name without a folder");
        step.action = ShotStep { std::string(name) };
        return step;
    }
    return fail("unknown step '" + std::string(verb) + "'");
}

std::variant<Script, ScriptError> ParseScript(std::istream& in)
{
    Script script;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so reported numbers match a text editor's.
        ++number;
        auto parsed = ParseScriptLine(line, number);
        // The steps gathered so far are dropped, so the caller never gets part of a script.
        if (auto* error = std::get_if<ScriptError>(&parsed))
            return *error;
        if (auto* step = std::get_if<ScriptStep>(&parsed))
            script.steps.push_back(std::move(*step));
    }
    return script;
}

}
