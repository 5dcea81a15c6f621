// SPDX-License-Identifier: MIT
// The headless backend: a virtual clock, input from a script, screenshots and a silent sound output.
#pragma once

#include "platform/backend/backend.h"
#include "platform/backend/headless/script.h"
#include "platform/sound/silent_sound.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>

namespace platform::headless {

class HeadlessBackend final : public Backend {
public:
    struct Options {
        std::filesystem::path shotsDir = ".";
        bool soundDevice = true;
    };

    HeadlessBackend(Script script, Options options);

    std::uint64_t NowMs() override { return m_now; }
    std::optional<InputEvent> WaitEvent(std::optional<std::uint64_t> deadlineMs) override;
    void Present(const Surface& screen) override;
    SilentSoundOutput& Sound() override { return m_sound; }

    // The screen as last presented (black before the first frame).
    const Surface& Screen() const { return m_screen; }
    // Shots that could not be written, as messages; the run goes on so the trace stays complete.
    const std::vector<std::string>& ShotErrors() const { return m_shotErrors; }
    bool ScriptFinished() const { return m_next >= m_script.steps.size() && m_pending.empty() && !m_waitUntil; }

private:
    // Runs steps until input is ready or time must pass; false when the script is over.
    bool Advance(std::optional<std::uint64_t> deadlineMs, bool& deadlineReached);
    void TakeShot(const std::string& name, int line);

    Script m_script;
    size_t m_next = 0;
    Options m_options;
    std::uint64_t m_now = 0;
    std::optional<std::uint64_t> m_waitUntil;
    std::deque<InputEvent> m_pending;
    Surface m_screen;
    SilentSoundOutput m_sound;
    std::vector<std::string> m_shotErrors;
};

// Writes a surface as an RGB PNG; false with a message in `error` on failure.
bool WritePng(const Surface& surface, const std::filesystem::path& path, std::string& error);

}
