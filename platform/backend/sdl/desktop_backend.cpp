// SPDX-License-Identifier: MIT
// The hand-over from the first frame's Xlib window to SDL.
#include "platform/backend/sdl/desktop_backend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace platform::sdl {

namespace {

std::int64_t MonotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Xlib shows the first frame where SDL would have chosen X11 and the window opens as a plain window.
bool XlibCanShowFirstFrame(const SdlOptions& options)
{
    if (options.fullscreen || options.hidden)
        return false;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return !driver || !*driver || std::strcmp(driver, "x11") == 0;
}

}

std::unique_ptr<DesktopBackend> DesktopBackend::Create(const SdlOptions& options, std::string& error)
{
    auto backend = std::make_unique<DesktopBackend>(Token {}, options);
    if (XlibCanShowFirstFrame(options))
        backend->m_first = FirstFrameWindow::Open(options.scale);
    if (!backend->m_first && !backend->StartSdl(error))
        return nullptr;
    return backend;
}

DesktopBackend::DesktopBackend(Token, const SdlOptions& options) : m_options(options), m_startNs(MonotonicNs())
{
    m_options.signals = &m_signals;
}

DesktopBackend::~DesktopBackend()
{
    m_sdl.reset();
    m_first.reset();
}

bool DesktopBackend::StartSdl(std::string& error)
{
    const std::uint64_t before = NowMs();
    if (m_first && m_first->Shown()) {
        m_sdl = SdlBackend::Adopt(m_options, *m_first, error);
        if (m_sdl) {
            m_sdl->Present(m_shown);
            m_first->DropBackground();
            // A close asked since the first frame may already be read off the connection.
            m_sdl->ReadMakerConnection();
        } else {
            std::fprintf(stderr, "zellik: SDL cannot take the window over (%s); it makes one of its own\n",
                         error.c_str());
        }
    }
    if (!m_sdl) {
        // Nothing shown yet, or SDL would not take the window: SDL makes its own, with what was asked of this one.
        const bool shown = m_first && m_first->Shown();
        m_first.reset();
        m_sdl = SdlBackend::Create(m_options, error);
        if (!m_sdl)
            return false;
        if (m_icon)
            m_sdl->SetWindowIcon(*m_icon);
        if (m_area)
            m_sdl->ShowOnly(m_area);
        if (shown)
            m_sdl->Present(m_shown);
    }
    // Rounded up, so the clock never goes back across the hand-over.
    const std::uint64_t sdlNow = m_sdl->NowMs();
    m_sdlOffsetMs = before + 1 > sdlNow ? before + 1 - sdlNow : 0;
    return true;
}

SdlBackend& DesktopBackend::Started()
{
    if (!m_sdl) {
        std::string error;
        if (!StartSdl(error)) {
            std::fprintf(stderr, "zellik: cannot open a window (is there a display?): %s\n", error.c_str());
            std::exit(1);
        }
    }
    return *m_sdl;
}

std::uint64_t DesktopBackend::NowMs()
{
    if (m_sdl)
        return m_sdl->NowMs() + m_sdlOffsetMs;
    return static_cast<std::uint64_t>((MonotonicNs() - m_startNs) / 1000000);
}

std::optional<InputEvent> DesktopBackend::WaitEvent(std::optional<std::uint64_t> deadlineMs)
{
    SdlBackend& sdl = Started();
    if (deadlineMs)
        deadlineMs = *deadlineMs > m_sdlOffsetMs ? *deadlineMs - m_sdlOffsetMs : 0;
    return sdl.WaitEvent(deadlineMs);
}

void DesktopBackend::Present(const Surface& screen)
{
    if (!m_sdl && m_first && !m_first->Shown()) {
        m_first->Show(screen);
        if (m_first->Shown()) {
            m_shown = screen;
            return;
        }
    }
    Started().Present(screen);
}

SoundOutput& DesktopBackend::Sound()
{
    return Started().Sound();
}

void DesktopBackend::SetWindowIcon(const Surface& icon)
{
    if (m_sdl) {
        m_sdl->SetWindowIcon(icon);
        return;
    }
    m_icon = icon;
    if (m_first)
        m_first->SetIcon(icon);
}

void DesktopBackend::ShowOnly(std::optional<DeviceArea> area)
{
    if (!m_sdl && m_first && !m_first->Shown()) {
        m_area = area;
        m_first->ShowOnly(area);
        return;
    }
    Started().ShowOnly(area);
}

void DesktopBackend::BringToFront(int pid)
{
    if (m_sdl)
        m_sdl->BringToFront(pid);
    else if (m_first)
        m_first->BringToFront(pid);
}

}
