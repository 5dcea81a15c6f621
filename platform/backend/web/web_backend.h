// SPDX-License-Identifier: MIT
// The browser backend: the device screen in a canvas, pointer and key input, Web Audio, waits through Asyncify.
#pragma once

#include "platform/backend/backend.h"
#include "platform/sound/sound.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace platform::web {

constexpr int kDeviceWidth = 240;
constexpr int kDeviceHeight = 320;

class WebSoundOutput final : public SoundOutput {
public:
    bool Play(std::span<const std::uint8_t> image) override;
};

class WebBackend final : public Backend {
public:
    // Attaches to the page's canvas (id "screen"); nullptr when the page has none.
    [[nodiscard]] static std::unique_ptr<WebBackend> Create();

    std::uint64_t NowMs() override;
    std::optional<InputEvent> WaitEvent(std::optional<std::uint64_t> deadlineMs) override;
    void Present(const Surface& screen) override;
    SoundOutput& Sound() override { return m_sound; }
    void TextFieldFocused(bool focused) override;

private:
    WebBackend() = default;

    double m_startMs = 0;
    WebSoundOutput m_sound;
};

// The program has ended with `code`: the page shows its closing note.
void NotifyFinished(int code);

}
