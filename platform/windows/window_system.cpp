// SPDX-License-Identifier: MIT
// The one window system of the run: its loop, the caption band it shows, colour requests and the public services.
#include "platform/windows/internal/window_system.h"

#include "platform/backend/backend.h"
#include "platform/windows/app.h"

#include <utility>

namespace platform {

WindowSystem& WindowSystem::Get()
{
    static WindowSystem system;
    return system;
}

WindowSystem::WindowSystem() : m_input(*this), m_compositor(*this) {}

void WindowSystem::Pump(const std::function<bool()>& done, bool wait)
{
    while (!done()) {
        if (!Step(wait))
            return;
    }
}

// Never spins: queued messages first, then painting and presenting, then the earliest due timer, and only then
// a wait for input until the next deadline.
bool WindowSystem::Step(bool wait)
{
    // Closing a message box ends its loop at once; the loop must see that before it waits again, since its
    // owner's timers may be held and no further input may come.
    if (m_modal.Closing() && wait && m_modal.CloseTop(m_queue))
        return true;
    if (auto posted = m_queue.Take()) {
        if (CWnd* w = Find(posted->first))
            w->WindowProc(posted->second);
        return true;
    }
    if (m_compositor.PaintDirty()) {
        m_compositor.PresentIfChanged();
        return true;
    }
    m_compositor.PresentIfChanged();
    Backend& backend = CurrentBackend();
    if (auto expiry = m_timers.TakeDue(backend.NowMs())) {
        Message msg { WM_TIMER, expiry->id, 0, 0, 0 };
        if (CWnd* w = Find(expiry->wnd))
            w->WindowProc(msg);
        return true;
    }
    if (!wait)
        return false;
    std::optional<InputEvent> ev = backend.WaitEvent(m_timers.NextDeadline());
    if (!ev)
        return true;
    switch (ev->kind) {
    case InputEvent::Kind::Close: m_modal.RequestClose(); break;
    case InputEvent::Kind::Terminate: throw TerminateRun {};
    default: m_input.Deliver(*ev); break;
    }
    return true;
}

CWnd* WindowSystem::BandWindow() const
{
    if (CWnd* top = m_modal.TopWindow())
        return top;
    const auto& topLevels = m_windows.TopLevels();
    for (auto it = topLevels.rbegin(); it != topLevels.rend(); ++it)
        if (EffectivelyVisible(*it) && ((*it)->GetStyle() & WS_CAPTION))
            return *it;
    return nullptr;
}

CaptionBand WindowSystem::Band() const
{
    CaptionBand band;
    CWnd* w = BandWindow();
    if (!w)
        return band;
    const WindowData& d = w->LayerData();
    if (d.messageBox) {
        band.title = d.boxCaption;
    } else if (d.style & WS_CAPTION) {
        band.title = d.text;
        if (d.exStyle & WS_EX_CAPTIONOKBTN)
            band.button = CaptionBand::Button::Ok;
        else if (d.style & WS_SYSMENU)
            band.button = CaptionBand::Button::Close;
    } else {
        // A modal window without a caption of its own stands under the application's name.
        if (const CWinApp* app = AfxGetApp())
            band.title = app->m_strAppName;
        band.button = CaptionBand::Button::Ok;
    }
    return band;
}

HBRUSH ColorRequest(CWnd* control, HDC dc, UINT ctlType)
{
    CWnd* parent = control->LayerData().child ? control->LayerData().parent : nullptr;
    if (parent) {
        Message msg { WM_CTLCOLOR, dc.id, reinterpret_cast<LPARAM>(control), ctlType, 0 };
        parent->WindowProc(msg);
        if (msg.result)
            return HBRUSH(static_cast<std::uint32_t>(msg.result));
    }
    Message reflected { WM_REFLECT_CTLCOLOR, dc.id, 0, ctlType, 0 };
    control->WindowProc(reflected);
    return HBRUSH(static_cast<std::uint32_t>(reflected.result));
}

const Surface& DeviceScreen()
{
    return WindowSystem::Get().Display().Screen();
}

void SetTraceSink(std::function<void(std::string_view)> sink)
{
    WindowSystem::Get().SetTraceSink(std::move(sink));
}

std::string EscapeTraceText(std::string_view utf8)
{
    std::string out;
    for (char c : utf8) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '"': out += "\\\""; break;
        default: out += c; break;
        }
    }
    return out;
}

std::string TraceQuote(const CString& text)
{
    // Built in steps: GCC 12 warns (-Wrestrict, wrongly) about the chained operator+ in optimised builds.
    std::string quoted(1, '"');
    quoted += EscapeTraceText(text.ToUtf8());
    quoted += '"';
    return quoted;
}

void RunPendingWork()
{
    WindowSystem::Get().Pump([] { return false; }, false);
}

CaptionBand CurrentCaptionBand()
{
    return WindowSystem::Get().Band();
}

}
