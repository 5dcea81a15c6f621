// SPDX-License-Identifier: MIT
// Where input goes: the stylus (capture, hit testing, the caption-band button), keys, typed text and commands.
#pragma once

#include "platform/backend/backend.h"
#include "platform/windows/message.h"

namespace platform {

class WindowSystem;

class InputRouter {
public:
    explicit InputRouter(WindowSystem& ws) : m_ws(ws) {}

    // A stylus, pointer, key, character or command event from the backend.
    void Deliver(const InputEvent& ev);

    CWnd* Focus() const;
    // Tells the old and the new window; nothing happens when the focus stays where it is.
    void SetFocus(CWnd* wnd);
    // Moves the focus without telling anyone: a control that replaces another takes over its focus.
    void TakeOverFocus(HWND to) { m_focus = to; }

    CWnd* Capture() const;
    void SetCapture(HWND hwnd) { m_capture = hwnd; }
    void ReleaseCapture() { m_capture = nullptr; }

    // Whether a window may take input now: its top-level window is enabled and is, or is owned by, the topmost
    // modal window.
    bool InputAllowed(CWnd* wnd) const;

    // A modal run starts: input captured or pressed below it belongs to nobody now.
    void DropPresses();
    // A window goes away: it loses the focus, the capture and the stylus.
    void Forget(HWND hwnd);

private:
    void DeliverStylus(bool down, CPoint point);
    void DeliverMouseMove(CPoint point);
    void DeliverKey(Key key);
    void DeliverChar(char16_t ch);
    void DeliverCommand(int command);
    CWnd* HitTest(CPoint point) const;
    // Tells the backend whether an edit has the focus, when that changes.
    void SetTextField(bool focused);

    WindowSystem& m_ws;
    HWND m_focus;
    HWND m_capture;
    HWND m_stylusTarget;  // the window that had the stylus-down gets the stylus-up
    bool m_bandPressed = false;
    bool m_bTextField = false;
};

}
