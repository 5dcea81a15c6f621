// A scripted backend for tests that run dialogs modally: each wait for input runs the next step of the test.
#pragma once

#include "platform/backend/backend.h"
#include "platform/base/types.h"
#include "platform/sound/sound.h"
#include "platform/windows/window_system.h"

#include <deque>
#include <functional>
#include <optional>

namespace probe {

class SilentSound final : public platform::SoundOutput {
public:
    bool Play(std::span<const std::uint8_t>) override { return true; }
};

// A step looks at the program (the screen, the windows) and hands it the next input, or nothing to look again at
// the next wait. When the steps run out every modal window is closed, so a failed test never hangs.
class ProbeBackend final : public platform::Backend {
public:
    using Step = std::function<std::optional<platform::InputEvent>()>;

    ProbeBackend() { platform::SetBackend(this); }
    ~ProbeBackend() override { platform::SetBackend(nullptr); }

    void Then(Step step) { m_steps.push_back(std::move(step)); }
    void ThenLook(std::function<void()> look)
    {
        Then([look = std::move(look)]() -> std::optional<platform::InputEvent> { look(); return std::nullopt; });
    }
    void ThenInput(platform::InputEvent event)
    {
        Then([event]() -> std::optional<platform::InputEvent> { return event; });
    }
    void ThenTap(int x, int y)
    {
        ThenInput(Event(platform::InputEvent::Kind::StylusDown, x, y));
        ThenInput(Event(platform::InputEvent::Kind::StylusUp, x, y));
    }
    // A tap at a point found only when the step runs (a control's place once the dialog stands).
    void ThenTapAt(std::function<CPoint()> where)
    {
        Then([this, where = std::move(where)]() -> std::optional<platform::InputEvent> {
            const CPoint p = where();
            m_steps.push_front([p]() -> std::optional<platform::InputEvent> {
                return Event(platform::InputEvent::Kind::StylusUp, p.x, p.y);
            });
            return Event(platform::InputEvent::Kind::StylusDown, p.x, p.y);
        });
    }
    void ThenCommand(int id)
    {
        platform::InputEvent e;
        e.kind = platform::InputEvent::Kind::Command;
        e.command = id;
        ThenInput(e);
    }
    void ThenChars(std::u16string_view text)
    {
        for (char16_t ch : text) {
            platform::InputEvent e;
            e.kind = platform::InputEvent::Kind::Char;
            e.ch = ch;
            ThenInput(e);
        }
    }
    void ThenKey(platform::Key key)
    {
        platform::InputEvent e;
        e.kind = platform::InputEvent::Kind::Key;
        e.key = key;
        ThenInput(e);
    }
    bool StepsLeft() const { return !m_steps.empty(); }

    std::uint64_t NowMs() override { return m_now; }
    std::optional<platform::InputEvent> WaitEvent(std::optional<std::uint64_t> deadlineMs) override
    {
        while (!m_steps.empty()) {
            Step step = std::move(m_steps.front());
            m_steps.pop_front();
            if (auto event = step())
                return event;
            if (deadlineMs) {
                m_now = *deadlineMs;
                return std::nullopt;
            }
        }
        return Event(platform::InputEvent::Kind::Close, 0, 0);
    }
    void Present(const platform::Surface&) override {}
    platform::SoundOutput& Sound() override { return m_sound; }

private:
    static platform::InputEvent Event(platform::InputEvent::Kind kind, int x, int y)
    {
        platform::InputEvent e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        return e;
    }

    std::deque<Step> m_steps;
    std::uint64_t m_now = 0;
    SilentSound m_sound;
};

// The device screen's pixel at (x, y) as a COLORREF.
inline COLORREF ScreenAt(int x, int y)
{
    return platform::ColorRefFromPixel(platform::DeviceScreen().at(x, y));
}

}
