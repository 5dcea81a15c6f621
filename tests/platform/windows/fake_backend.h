// A scripted in-process backend with a manual clock, and a fixture that installs it for the window layer's tests.
#pragma once

#include "platform/backend/backend.h"
#include "platform/sound/sound.h"
#include "platform/windows/afxwin.h"
#include "platform/windows/dialog_template.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace wtest {

class SilentSound : public platform::SoundOutput {
public:
    bool Play(std::span<const std::uint8_t>) override { return true; }
};

// Steps run one by one whenever the layer waits: a wait lets time pass (returning early at the deadline the layer
// asks for), an event is delivered, a call runs test code. When the steps run out the run is terminated.
class FakeBackend : public platform::Backend {
public:
    struct Wait { std::uint64_t ms; };
    using Call = std::function<void()>;
    using Step = std::variant<Wait, platform::InputEvent, Call>;

    std::uint64_t now = 0;
    int presents = 0;
    std::deque<Step> steps;

    std::uint64_t NowMs() override { return now; }

    std::optional<platform::InputEvent> WaitEvent(std::optional<std::uint64_t> deadline) override
    {
        while (!steps.empty()) {
            Step& step = steps.front();
            if (auto* w = std::get_if<Wait>(&step)) {
                const std::uint64_t target = now + w->ms;
                if (deadline && *deadline <= target) {
                    now = std::max(now, *deadline);
                    w->ms = target - now;
                    if (w->ms == 0)
                        steps.pop_front();
                    return std::nullopt;
                }
                now = target;
                steps.pop_front();
                continue;
            }
            if (auto* e = std::get_if<platform::InputEvent>(&step)) {
                platform::InputEvent ev = *e;
                steps.pop_front();
                return ev;
            }
            Call call = std::get<Call>(step);
            steps.pop_front();
            call();
            return std::nullopt;
        }
        platform::InputEvent end;
        end.kind = platform::InputEvent::Kind::Terminate;
        return end;
    }

    void Present(const platform::Surface&) override { ++presents; }
    void SetWindowIcon(const platform::Surface& icon) override { windowIcon = icon; }
    platform::Surface windowIcon;
    platform::SoundOutput& Sound() override { return m_sound; }

    // Script helpers.
    FakeBackend& wait(std::uint64_t ms) { steps.emplace_back(Wait { ms }); return *this; }
    FakeBackend& call(Call fn) { steps.emplace_back(std::move(fn)); return *this; }
    FakeBackend& down(int x, int y) { return event(platform::InputEvent::Kind::StylusDown, x, y); }
    FakeBackend& up(int x, int y) { return event(platform::InputEvent::Kind::StylusUp, x, y); }
    FakeBackend& tap(int x, int y) { return down(x, y).up(x, y); }
    FakeBackend& key(platform::Key k)
    {
        platform::InputEvent ev;
        ev.kind = platform::InputEvent::Kind::Key;
        ev.key = k;
        steps.emplace_back(ev);
        return *this;
    }
    FakeBackend& text(const std::u16string& s)
    {
        for (char16_t ch : s) {
            platform::InputEvent ev;
            ev.kind = platform::InputEvent::Kind::Char;
            ev.ch = ch;
            steps.emplace_back(ev);
        }
        return *this;
    }
    FakeBackend& command(int id)
    {
        platform::InputEvent ev;
        ev.kind = platform::InputEvent::Kind::Command;
        ev.command = id;
        steps.emplace_back(ev);
        return *this;
    }
    FakeBackend& close() { return event(platform::InputEvent::Kind::Close, 0, 0); }

private:
    FakeBackend& event(platform::InputEvent::Kind kind, int x, int y)
    {
        platform::InputEvent ev;
        ev.kind = kind;
        ev.x = x;
        ev.y = y;
        steps.emplace_back(ev);
        return *this;
    }
    SilentSound m_sound;
};

// Installs a fresh backend and a trace recorder; leaves no timers, hooks or windows behind.
class LayerTest : public ::testing::Test {
protected:
    FakeBackend backend;
    std::vector<std::string> trace;

    void SetUp() override
    {
        platform::SetBackend(&backend);
        platform::SetTraceSink([this](std::string_view line) { trace.emplace_back(line); });
    }
    void TearDown() override
    {
        platform::SetTraceSink(nullptr);
        platform::SetTimerFailureHook(nullptr);
        for (UINT id : m_templates)
            platform::UnregisterDialogTemplate(id);
        platform::RunPendingWork();
    }

    // Registers a template for this test only.
    void AddTemplate(const platform::DialogTemplate& t)
    {
        platform::RegisterDialogTemplate(t);
        m_templates.push_back(t.id);
    }

    // Pixel of the device screen as a COLORREF.
    static COLORREF ScreenAt(int x, int y) { return platform::ColorRefFromPixel(platform::DeviceScreen().at(x, y)); }

private:
    std::vector<UINT> m_templates;
};

}
