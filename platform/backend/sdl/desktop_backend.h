// SPDX-License-Identifier: MIT
// The desktop program's backend: the first frame through Xlib alone, then SDL on the same window.
#pragma once

#include "platform/backend/backend.h"
#include "platform/backend/sdl/close_signals.h"
#include "platform/backend/sdl/first_frame_window.h"
#include "platform/backend/sdl/sdl_backend.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform::sdl {

// Loading SDL and starting its video takes longer than all the game's own start: on X11 the window is made
// and its first frame shown by Xlib, and SDL is started when the program first waits for input (or needs
// sound), taking that window over. Where Xlib cannot show the frame (no X display, --fullscreen, another video
// driver asked for) SDL makes the window from the start, as SdlBackend alone does.
class DesktopBackend final : public Backend {
    struct Token {};

public:
    // nullptr, with the reason in `error`, when no window can be opened.
    [[nodiscard]] static std::unique_ptr<DesktopBackend> Create(const SdlOptions& options, std::string& error);
    DesktopBackend(Token, const SdlOptions& options);
    ~DesktopBackend() override;
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    std::uint64_t NowMs() override;
    std::optional<InputEvent> WaitEvent(std::optional<std::uint64_t> deadlineMs) override;
    void Present(const Surface& screen) override;
    SoundOutput& Sound() override;
    void SetWindowIcon(const Surface& icon) override;
    void ShowOnly(std::optional<DeviceArea> area) override;
    void BringToFront(int pid) override;

private:
    // SDL's backend, started now if it has not been; the program ends with the reason if it cannot be.
    SdlBackend& Started();
    bool StartSdl(std::string& error);

    SdlOptions m_options;
    CloseSignals m_signals;  // caught from the start, before SDL runs
    std::int64_t m_startNs = 0;
    std::uint64_t m_sdlOffsetMs = 0;  // our clock less SDL's, once SDL runs
    std::unique_ptr<FirstFrameWindow> m_first;
    std::unique_ptr<SdlBackend> m_sdl;  // before m_first goes: it takes events through it
    Surface m_shown;                    // the frame Xlib showed, for SDL to show again
    std::optional<Surface> m_icon;
    std::optional<DeviceArea> m_area;
};

}
