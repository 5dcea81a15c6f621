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

template <class T> std::optional<T> ParseNumber(std::string_view word)
{
    T value {};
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
    for (std::size_t plus = text.find('+'); plus != std::string_view::npos && plus + 1 < text.size();
         plus = text.find('+')) {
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

InputEvent OfKind(InputEvent::Kind kind)
{
    InputEvent e;
    e.kind = kind;
    return e;
}

using StepAction = decltype(ScriptStep::action);
// What one step's words become, or why they cannot be run.
using StepResult = std::variant<StepAction, std::string>;

// The words after the verb; `line` is the whole line for a step that takes it as it is.
struct StepWords {
    std::string_view verb;
    std::string_view rest;
    std::string_view line;
};

bool NothingAfter(std::string_view rest)
{
    return TrimLeft(rest).empty();
}

// Two whole numbers X Y inside the screen, and nothing after them.
std::variant<std::pair<int, int>, std::string> ScreenPoint(const StepWords& w)
{
    std::string_view rest = w.rest;
    auto x = ParseNumber<int>(NextWord(rest));
    auto y = ParseNumber<int>(NextWord(rest));
    if (!x || !y || !NothingAfter(rest))
        return std::string(w.verb) + " needs two whole numbers X Y";
    if (*x < 0 || *x >= kScreenWidth || *y < 0 || *y >= kScreenHeight)
        return std::string(w.verb) + " point is outside the 240x320 screen";
    return std::pair { *x, *y };
}

StepResult WaitWords(const StepWords& w)
{
    std::string_view rest = w.rest;
    auto ms = ParseNumber<std::uint64_t>(NextWord(rest));
    if (!ms || !NothingAfter(rest) || *ms > (std::uint64_t(1) << 40))
        return std::string("wait needs one whole number of milliseconds");
    return WaitStep { *ms };
}

// tap is a press and a release at one point; down and up are one of them.
StepResult StylusWords(const StepWords& w)
{
    auto point = ScreenPoint(w);
    if (auto* message = std::get_if<std::string>(&point))
        return std::move(*message);
    auto [x, y] = std::get<std::pair<int, int>>(point);
    std::vector<InputEvent> events;
    if (w.verb != "up")
        events.push_back(AtPoint(InputEvent::Kind::StylusDown, x, y));
    if (w.verb != "down")
        events.push_back(AtPoint(InputEvent::Kind::StylusUp, x, y));
    return events;
}

StepResult MoveWords(const StepWords& w)
{
    auto point = ScreenPoint(w);
    if (auto* message = std::get_if<std::string>(&point))
        return std::move(*message);
    auto [x, y] = std::get<std::pair<int, int>>(point);
    return std::vector<InputEvent> { AtPoint(InputEvent::Kind::MouseMove, x, y) };
}

StepResult KeyWords(const StepWords& w)
{
    std::string_view rest = w.rest;
    std::string_view name = NextWord(rest);
    auto key = KeyWithMods(name);
    if (!key || !NothingAfter(rest))
        return "unknown key '" + std::string(name) + "'";
    // The device's keyboard sends BackSpace as the character 8, not as a key.
    if (key->first == Key::BackSpace) {
        if (key->second != KeyMods {})
            return std::string("BackSpace takes no modifier");
        InputEvent e = OfKind(InputEvent::Kind::Char);
        e.ch = 8;
        return std::vector<InputEvent> { e };
    }
    InputEvent e = OfKind(InputEvent::Kind::Key);
    e.key = key->first;
    e.mods = key->second;
    return std::vector<InputEvent> { e };
}

StepResult TextWords(const StepWords& w)
{
    // The rest of the line after one separating blank; trailing blanks are typed too.
    std::string_view whole = w.line;
    if (!whole.empty() && whole.back() == '\r')
        whole.remove_suffix(1);
    std::string_view text = TrimLeft(whole).substr(w.verb.size());
    if (!text.empty())
        text.remove_prefix(1);
    // A typo must never type a replacement character, so the whole line is refused.
    if (auto bad = FirstInvalidUtf8(text))
        return "text is not valid UTF-8 (byte " + std::to_string(*bad + 1) + " of the text)";
    std::vector<InputEvent> events;
    for (char16_t u : Utf8ToUtf16(text)) {
        InputEvent e = OfKind(InputEvent::Kind::Char);
        e.ch = u;
        events.push_back(e);
    }
    return events;
}

StepResult CommandWords(const StepWords& w)
{
    std::string_view rest = w.rest;
    auto id = ParseNumber<int>(NextWord(rest));
    if (!id || *id < 0 || *id > 0xFFFF || !NothingAfter(rest))
        return std::string("command needs one id from 0 to 65535");
    InputEvent e = OfKind(InputEvent::Kind::Command);
    e.command = *id;
    return std::vector<InputEvent> { e };
}

// The desktop window closed, or SIGTERM: the program leaves as it does there.
StepResult CloseWords(const StepWords& w)
{
    if (!NothingAfter(w.rest))
        return std::string("close takes nothing after it");
    return std::vector<InputEvent> { OfKind(InputEvent::Kind::Close) };
}

StepResult ShotWords(const StepWords& w)
{
    std::string_view rest = w.rest;
    std::string_view name = NextWord(rest);
    if (!IsSafeShotName(name) || !NothingAfter(rest))
        return std::string("shot needs one file name without a folder");
    return ShotStep { std::string(name) };
}

struct StepKind {
    std::string_view verb;
    StepResult (*parse)(const StepWords&);
};

constexpr std::array<StepKind, 10> kSteps = { {
    { "wait", WaitWords },
    { "tap", StylusWords },
    { "down", StylusWords },
    { "up", StylusWords },
    { "move", MoveWords },
    { "key", KeyWords },
    { "text", TextWords },
    { "command", CommandWords },
    { "close", CloseWords },
    { "shot", ShotWords },
} };

}

std::variant<std::monostate, ScriptStep, ScriptError> ParseScriptLine(std::string_view line, int lineNumber)
{
    std::string_view trimmed = TrimLeft(TrimRight(line));
    if (trimmed.empty() || trimmed.front() == '#')
        return std::monostate {};

    StepWords words { {}, trimmed, line };
    words.verb = NextWord(words.rest);
    for (const StepKind& kind : kSteps) {
        if (kind.verb != words.verb)
            continue;
        StepResult result = kind.parse(words);
        if (auto* message = std::get_if<std::string>(&result))
            return ScriptError { lineNumber, std::move(*message) };
        return ScriptStep { lineNumber, std::move(std::get<StepAction>(result)) };
    }
    return ScriptError { lineNumber, "unknown step '" + std::string(words.verb) + "'" };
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
