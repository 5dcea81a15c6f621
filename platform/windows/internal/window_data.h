// The window layer's private state: what stands behind each CWnd, and the one window system of the run.
#pragma once

#include "platform/backend/backend.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/surface.h"
#include "platform/windows/message.h"
#include "platform/windows/window_system.h"
#include "platform/windows/wnd.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

struct WindowData {
    explicit WindowData(CWnd* owner) : self(owner) {}

    CWnd* self;
    HWND hwnd;
    CWnd* parent = nullptr;  // a child's parent, a top-level window's owner
    bool child = false;
    std::vector<CWnd*> children;  // topmost first
    std::vector<std::unique_ptr<CWnd>> ownedControls;  // template controls nobody attached yet

    DWORD style = 0;
    DWORD exStyle = 0;
    CRect rect;  // a child's in its parent's client coordinates, a top-level window's on the screen
    CString text;
    UINT id = 0xFFFF;
    bool visible = false;
    bool enabled = true;
    HFONT font;
    HICON bigIcon;
    HICON smallIcon;

    bool fullScreenDialog = false;
    bool messageBox = false;
    CString boxCaption;  // as shown in the caption band

    // Modal state.
    bool modalEnded = false;
    int modalResult = 0;
    bool closeHandled = false;

    int timerHolds = 0;

    // Painting: set while WM_PAINT is being handled.
    HDC paintDC;
    CPoint paintOrigin;  // screen coordinates of the client's top-left
    CRect paintClip;     // screen coordinates

    std::vector<Message*> current;  // messages being handled, innermost last (for Default)

    bool created() const { return static_cast<bool>(hwnd); }
};

// The window system: windows, z-order, queue, timers, modal stack, compositor, input.
class WindowSystem {
public:
    static WindowSystem& Get();

    // Registry.
    HWND Register(CWnd* wnd);
    void Unregister(HWND hwnd);
    CWnd* Find(HWND hwnd) const;

    // Top-level windows, bottom first.
    std::vector<CWnd*> topLevels;

    // Geometry helpers (screen coordinates).
    static CRect ScreenRect(const CWnd* wnd);
    static CRect ClientScreenRect(const CWnd* wnd);
    static CRect VisibleClip(const CWnd* wnd);  // where the window may draw: its rect inside every ancestor's client
    static bool EffectivelyVisible(const CWnd* wnd);
    static CWnd* TopLevelOf(CWnd* wnd);

    // Painting.
    void InvalidateScreen(const CRect& rect);
    void InvalidateWindow(const CWnd* wnd);
    bool PaintDirty();  // true when something was painted
    void PresentIfChanged();
    Surface& Screen() { return m_screen; }
    // The screen rectangle being repainted while the compositor runs.
    std::optional<CRect> paintingRect;

    // Queue.
    void Post(HWND hwnd, const Message& msg);

    // Timers.
    UINT SetTimer(CWnd* wnd, UINT id, UINT ms);
    bool KillTimer(CWnd* wnd, UINT id);
    void KillTimers(HWND hwnd);
    std::function<bool(const CWnd&, UINT)> timerFailureHook;

    // Focus, capture.
    HWND focus;
    HWND capture;
    void SetFocusTo(CWnd* wnd);

    // Modal loops.
    std::vector<CWnd*> modalStack;
    int RunModal(CWnd* wnd);
    void NotifyModalStart();
    std::map<int, std::function<void()>> modalListeners;
    int nextListener = 1;
    bool InputAllowed(CWnd* wnd) const;
    CWnd* ModalTop() const;

    // Runs until `done` says so; `wait` false returns once nothing is ready.
    void Pump(const std::function<bool()>& done, bool wait);

    // Trace.
    std::function<void(std::string_view)> trace;
    void Trace(std::string_view line) const
    {
        if (trace)
            trace(line);
    }

    CaptionBand Band() const;
    CWnd* BandWindow() const;

    // The colour request of a control: parent, then reflected to the control; null when nobody answers.
    static HBRUSH ColorRequest(CWnd* control, HDC dc, UINT ctlType);

    // Called when a window goes away: focus, capture, stylus target, modal stack.
    void Forget(HWND hwnd);

private:
    WindowSystem();
    bool Step(bool wait);
    void HandleInput(const InputEvent& ev);
    bool HandleClose();  // true when it acted on the topmost modal window
    void HandleKey(Key key);
    void DeliverStylus(bool down, int x, int y);
    void PaintRect(const CRect& dirty);
    void PaintTree(CWnd* wnd, const CRect& clip);
    void DrawCaptionBand(const CRect& dirty);
    CWnd* HitTest(CPoint screen);

    struct Timer {
        HWND wnd;
        UINT id = 0;
        UINT interval = 1;
        std::uint64_t due = 0;
        std::uint64_t seq = 0;
        bool pending = false;
        std::uint64_t pendingAt = 0;
    };
    void CollectDue(std::uint64_t now);
    Timer* NextDeliverable();
    std::optional<std::uint64_t> NextDeadline() const;

    std::map<std::uint32_t, CWnd*> m_windows;
    std::uint32_t m_nextHwnd = 1;
    std::deque<std::pair<HWND, Message>> m_queue;
    std::vector<CRect> m_dirty;
    std::vector<Timer> m_timers;
    std::uint64_t m_timerSeq = 0;
    Surface m_screen;
    bool m_changed = false;
    HWND m_stylusTarget;
    CaptionBand m_shownBand;  // what the caption band shows now
    bool m_bandPressed = false;
    bool m_closing = false;
};

// Text of a caption band or box: UTF-16 to the trace's escaped UTF-8.
std::string TraceQuote(const CString& text);

using gdi::FillSolid;

}
