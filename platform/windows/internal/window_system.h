// SPDX-License-Identifier: MIT
// The one window system of the run: it owns the registry, queue, timers, modal stack, input router and compositor,
// and runs the loop that every modal run and the application's own run pump.
#pragma once

#include "platform/graphics/gdi_objects.h"
#include "platform/windows/internal/compositor.h"
#include "platform/windows/internal/input_router.h"
#include "platform/windows/internal/message_queue.h"
#include "platform/windows/internal/modal_run.h"
#include "platform/windows/internal/timer_table.h"
#include "platform/windows/internal/window_data.h"
#include "platform/windows/internal/window_registry.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class WindowSystem {
public:
    static WindowSystem& Get();

    WindowRegistry& Windows() { return m_windows; }
    MessageQueue& Queue() { return m_queue; }
    TimerTable& Timers() { return m_timers; }
    ModalStack& Modal() { return m_modal; }
    InputRouter& Input() { return m_input; }
    Compositor& Display() { return m_compositor; }

    CWnd* Find(HWND hwnd) const { return m_windows.Find(hwnd); }

    // Runs until `done` says so; `wait` false returns once nothing is ready.
    void Pump(const std::function<bool()>& done, bool wait);

    // The window whose title and button the caption band shows, and what it shows.
    CWnd* BandWindow() const;
    CaptionBand Band() const;

    void SetTraceSink(std::function<void(std::string_view)> sink) { m_trace = std::move(sink); }
    void Trace(std::string_view line) const
    {
        if (m_trace)
            m_trace(line);
    }

private:
    WindowSystem();
    // One piece of work. False only when not waiting and nothing was ready.
    bool Step(bool wait);

    WindowRegistry m_windows;
    MessageQueue m_queue;
    TimerTable m_timers;
    ModalStack m_modal;
    InputRouter m_input;
    Compositor m_compositor;
    std::function<void(std::string_view)> m_trace;
};

// The colour request of a control: its parent first, then reflected to the control; null when nobody answers.
HBRUSH ColorRequest(CWnd* control, HDC dc, UINT ctlType);

// Text of a caption band or box: UTF-16 to the trace's escaped UTF-8.
std::string TraceQuote(const CString& text);

using gdi::FillSolid;

}
