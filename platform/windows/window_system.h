// SPDX-License-Identifier: MIT
// The window layer's services around the windows: device screen, message loop hooks, trace, timer holds, test seams.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/graphics/surface.h"
#include "platform/windows/message.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Device screen bands.
constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 320;
constexpr int kCaptionBottom = 26;   // caption band: y 0..25
constexpr int kCommandBarTop = 294;  // command bar band: y 294..319
constexpr CRect kWorkArea { 0, kCaptionBottom, kScreenWidth, kCommandBarTop };
constexpr CRect kCaptionButton { 214, 0, 240, kCaptionBottom };

// The composed 240x320 device screen, as last painted.
const Surface& DeviceScreen();

// Observable events: `dialog open <id>` (before its initialisation), `dialog close <id> <result>`,
// `msgbox "<text>" "<caption as shown>" <type>` (when it opens; \\, \n and \" escaped). Null: no trace.
void SetTraceSink(std::function<void(std::string_view)> sink);
// The escaping of trace texts.
std::string EscapeTraceText(std::string_view utf8);

// While a TimerHold lives, the expiries of that window's timers wait (one per timer, coalesced) and are delivered
// after the hold ends (a window that opens a box from inside its own timer handler keeps its timers from running
// on meanwhile).
class TimerHold {
public:
    explicit TimerHold(CWnd& wnd);
    ~TimerHold();
    TimerHold(const TimerHold&) = delete;
    TimerHold& operator=(const TimerHold&) = delete;

private:
    HWND m_hwnd;  // null when the window was not created
};

// Test seam: while set, SetTimer asks it and fails (returns 0, starts nothing) when it answers true.
void SetTimerFailureHook(std::function<bool(const CWnd& wnd, UINT id)> hook);

// Called before any modal loop (dialog or message box) starts: an open drop-down menu closes itself here.
// Returns a token for RemoveModalStartListener.
int AddModalStartListener(std::function<void()> listener);
void RemoveModalStartListener(int token);

// Runs the work that is ready without waiting: queued messages, painting and presenting, due timers.
// Returns when nothing is left that could run before the next input or deadline. For tests and the drivers.
void RunPendingWork();

// Where the topmost modal window stands: its caption-band title and button as the compositor shows them.
struct CaptionBand {
    CString title;  // empty when no window is shown
    enum class Button { None, Ok, Close } button = Button::None;
    bool operator==(const CaptionBand&) const = default;
};
CaptionBand CurrentCaptionBand();

// Thrown through every modal loop when the backend delivers Terminate; AfxWinMain catches it.
struct TerminateRun {};

}
