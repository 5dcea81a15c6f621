// SPDX-License-Identifier: MIT
// The in-process backend of every test that runs the window layer: a manual clock and input from scripted steps.
#pragma once

#include "platform/backend/backend.h"
#include "platform/base/types.h"
#include "platform/sound/silent_sound.h"
#include "tests/support/manual_clock.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string_view>
#include <variant>

namespace testsupport {

// Steps run one by one whenever the program waits for input:
// - Wait lets time pass, stopping early at the deadline the program waits for and going on at its next wait;
// - an InputEvent is delivered;
// - a Call runs test code and hands the program back nothing, so it waits again at once;
// - a Look runs test code at a wait and may hand back an event; without one, time jumps to the deadline the
//   program waits for (none: the next step runs at once).
// The backend installs itself for its lifetime. When the steps run out it answers every wait with `whenDone`:
// Close ends every modal loop as the game's own exit does, so a failed test never hangs; Terminate ends the
// run at once.
class ScriptedBackend final : public platform::Backend {
public:
    struct Wait {
        std::uint64_t ms;
    };
    using Call = std::function<void()>;
    using Look = std::function<std::optional<platform::InputEvent>()>;
    using Step = std::variant<Wait, platform::InputEvent, Call, Look>;
    using Kind = platform::InputEvent::Kind;

    explicit ScriptedBackend(Kind whenDone = Kind::Close) : m_whenDone(whenDone) { platform::SetBackend(this); }
    ~ScriptedBackend() override { platform::SetBackend(nullptr); }
    ScriptedBackend(const ScriptedBackend&) = delete;
    ScriptedBackend& operator=(const ScriptedBackend&) = delete;

    ManualClock clock;
    int presents = 0;
    platform::Surface windowIcon;
    std::deque<Step> steps;

    ScriptedBackend& ThenWait(std::uint64_t ms)
    {
        steps.emplace_back(Wait { ms });
        return *this;
    }
    ScriptedBackend& ThenCall(Call call)
    {
        steps.emplace_back(std::move(call));
        return *this;
    }
    ScriptedBackend& Then(Look look)
    {
        steps.emplace_back(std::move(look));
        return *this;
    }
    ScriptedBackend& ThenLook(std::function<void()> look)
    {
        return Then([look = std::move(look)]() -> std::optional<platform::InputEvent> {
            look();
            return std::nullopt;
        });
    }
    ScriptedBackend& ThenInput(platform::InputEvent event)
    {
        steps.emplace_back(event);
        return *this;
    }
    ScriptedBackend& ThenDown(int x, int y) { return ThenInput(Event(Kind::StylusDown, x, y)); }
    ScriptedBackend& ThenUp(int x, int y) { return ThenInput(Event(Kind::StylusUp, x, y)); }
    ScriptedBackend& ThenTap(int x, int y) { return ThenDown(x, y).ThenUp(x, y); }
    // A tap at a point found only when the step runs (a control's place once the dialog stands).
    ScriptedBackend& ThenTapAt(std::function<CPoint()> where)
    {
        return Then([this, where = std::move(where)]() -> std::optional<platform::InputEvent> {
            const CPoint p = where();
            steps.emplace_front(Event(Kind::StylusUp, p.x, p.y));
            return Event(Kind::StylusDown, p.x, p.y);
        });
    }
    ScriptedBackend& ThenKey(platform::Key key)
    {
        platform::InputEvent e;
        e.kind = Kind::Key;
        e.key = key;
        return ThenInput(e);
    }
    ScriptedBackend& ThenChars(std::u16string_view text)
    {
        for (char16_t ch : text) {
            platform::InputEvent e;
            e.kind = Kind::Char;
            e.ch = ch;
            ThenInput(e);
        }
        return *this;
    }
    ScriptedBackend& ThenCommand(int id)
    {
        platform::InputEvent e;
        e.kind = Kind::Command;
        e.command = id;
        return ThenInput(e);
    }
    ScriptedBackend& ThenClose() { return ThenInput(Event(Kind::Close, 0, 0)); }
    bool StepsLeft() const { return !steps.empty(); }

    std::uint64_t NowMs() override { return std::uint64_t(clock.Now()); }

    std::optional<platform::InputEvent> WaitEvent(std::optional<std::uint64_t> deadline) override
    {
        while (!steps.empty()) {
            Step& step = steps.front();
            if (auto* w = std::get_if<Wait>(&step)) {
                const std::int64_t target = clock.Now() + std::int64_t(w->ms);
                if (deadline && std::int64_t(*deadline) <= target) {
                    clock.AdvanceTo(std::int64_t(*deadline));
                    w->ms = std::uint64_t(target - clock.Now());
                    if (w->ms == 0)
                        steps.pop_front();
                    return std::nullopt;
                }
                clock.AdvanceTo(target);
                steps.pop_front();
                continue;
            }
            if (auto* e = std::get_if<platform::InputEvent>(&step)) {
                const platform::InputEvent event = *e;
                steps.pop_front();
                return event;
            }
            if (auto* c = std::get_if<Call>(&step)) {
                const Call call = std::move(*c);
                steps.pop_front();
                call();
                return std::nullopt;
            }
            const Look look = std::move(std::get<Look>(step));
            steps.pop_front();
            if (auto event = look())
                return event;
            if (deadline) {
                clock.AdvanceTo(std::int64_t(*deadline));
                return std::nullopt;
            }
        }
        return Event(m_whenDone, 0, 0);
    }

    void Present(const platform::Surface&) override { ++presents; }
    void SetWindowIcon(const platform::Surface& icon) override { windowIcon = icon; }
    platform::SoundOutput& Sound() override { return soundOutput ? *soundOutput : m_sound; }
    // A test's own sound output in place of the silent one, which takes every playable cue.
    platform::SoundOutput* soundOutput = nullptr;

private:
    static platform::InputEvent Event(Kind kind, int x, int y)
    {
        platform::InputEvent e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        return e;
    }

    Kind m_whenDone = Kind::Close;
    platform::SilentSoundOutput m_sound;
};

}
