// SPDX-License-Identifier: MIT
// Input routing: stylus capture and hit testing, the caption-band button, keys, typed text and commands.
#include "platform/windows/internal/window_system.h"

#include "platform/windows/app.h"
#include "platform/windows/dialog.h"
#include "platform/windows/edit.h"
#include "platform/windows/keyboard.h"

#include <algorithm>

namespace platform {

namespace {

// A child that is hidden, sits under a hidden ancestor, is disabled or lacks WS_TABSTOP is passed
// over when Tab moves the focus.
bool IsTabStop(CWnd* w)
{
    return EffectivelyVisible(w) && w->LayerData().enabled && (w->GetStyle() & WS_TABSTOP);
}

}

void InputRouter::Deliver(const InputEvent& ev)
{
    switch (ev.kind) {
    case InputEvent::Kind::StylusDown: DeliverStylus(true, CPoint(ev.x, ev.y)); break;
    case InputEvent::Kind::StylusUp: DeliverStylus(false, CPoint(ev.x, ev.y)); break;
    case InputEvent::Kind::Key: {
        // Lives to the end of this case, so it spans everything DeliverKey calls directly, but not
        // the WM_COMMAND that Return and Escape may post for later.
        KeyModsScope mods(ev.mods);
        DeliverKey(ev.key);
        break;
    }
    case InputEvent::Kind::MouseMove: DeliverMouseMove(CPoint(ev.x, ev.y)); break;
    case InputEvent::Kind::Char: DeliverChar(ev.ch); break;
    case InputEvent::Kind::Command: DeliverCommand(ev.command); break;
    case InputEvent::Kind::Close:
    case InputEvent::Kind::Terminate: break;  // the loop's own business
    }
}

CWnd* InputRouter::Focus() const
{
    // Looked up by handle on each call: a handle whose window is gone finds nothing, so the result
    // is null rather than a dangling pointer.
    return m_ws.Find(m_focus);
}

void InputRouter::SetFocus(CWnd* wnd)
{
    CWnd* old = Focus();
    if (old == wnd)
        return;
    // Stored before either window is told, so a FocusChanged handler that asks for Focus() already
    // sees the new window.
    m_focus = wnd ? wnd->GetSafeHwnd() : HWND();
    if (old)
        old->FocusChanged(false);
    if (wnd)
        wnd->FocusChanged(true);
    // With a null window the cast gives null too, so clearing the focus also reports that no edit
    // has it.
    SetTextField(dynamic_cast<CEdit*>(wnd) != nullptr);
}

void InputRouter::SetTextField(bool focused)
{
    // Moving the focus from one edit to another leaves the flag true and makes no backend call.
    if (focused == m_bTextField)
        return;
    m_bTextField = focused;
    CurrentBackend().TextFieldFocused(focused);
}

CWnd* InputRouter::Capture() const
{
    return m_ws.Find(m_capture);
}

bool InputRouter::InputAllowed(CWnd* wnd) const
{
    // The enabled flag is read from the top-level window alone; HitTest checks a disabled child
    // itself.
    CWnd* top = TopLevelOf(wnd);
    if (!top || !top->LayerData().enabled)
        return false;
    CWnd* modal = m_ws.Modal().TopWindow();
    if (!modal)
        return true;
    // The topmost modal window and the windows it owns (its command bar, an open menu).
    for (CWnd* w = top; w; w = w->LayerData().parent)
        if (w == modal)
            return true;
    return false;
}

void InputRouter::DropPresses()
{
    // The focus is kept: InputAllowed holds input back from it while the modal window is up, and
    // it counts again afterwards.
    m_capture = nullptr;
    m_stylusTarget = nullptr;
    m_bandPressed = false;
}

void InputRouter::Forget(HWND hwnd)
{
    // Handles are compared directly, without a lookup, and the departing window gets no
    // FocusChanged(false).
    if (m_focus == hwnd) {
        m_focus = nullptr;
        // A focused edit that goes (its dialog closed) takes its on-screen keyboard with it.
        SetTextField(false);
    }
    if (m_capture == hwnd)
        m_capture = nullptr;
    if (m_stylusTarget == hwnd)
        m_stylusTarget = nullptr;
}

CWnd* InputRouter::HitTest(CPoint p) const
{
    const auto& topLevels = m_ws.Windows().TopLevels();
    // The registry keeps top-level windows bottom first, so walking it backwards meets the topmost
    // one first.
    for (auto it = topLevels.rbegin(); it != topLevels.rend(); ++it) {
        CWnd* w = *it;
        if (!EffectivelyVisible(w) || !ScreenRect(w).PtInRect(p))
            continue;
        // The first window under the stylus takes it or nobody does: a tap on a disabled window is dropped.
        if (!InputAllowed(w))
            return nullptr;
        CWnd* hit = w;
        // Each pass goes one level down, to the first child that accepts the point; when none
        // does, the window reached so far is the hit. A point on a window's border, outside its
        // client area, ends the descent at that window.
        for (bool descended = true; descended;) {
            descended = false;
            if (!ClientScreenRect(hit).PtInRect(p))
                break;
            for (CWnd* c : hit->LayerData().children) {
                if (!EffectivelyVisible(c) || !VisibleClip(c).PtInRect(p) || !c->TakesStylusInput())
                    continue;
                // A disabled child swallows the tap; skipping it like the children above would
                // hand the tap to a sibling beneath it or to the parent.
                if (!c->LayerData().enabled)
                    return nullptr;
                hit = c;
                descended = true;
                break;
            }
        }
        return hit;
    }
    return nullptr;
}

void InputRouter::DeliverStylus(bool down, CPoint p)
{
    CWnd* target = nullptr;
    // The capturing window gets both press and release wherever the point lies, ahead of the
    // caption button and hit testing.
    if (CWnd* cap = Capture()) {
        target = cap;
    } else if (down) {
        // The button area takes the press even when the band shows no button, so no window beneath
        // it is pressed.
        if (kCaptionButton.PtInRect(p)) {
            m_bandPressed = m_ws.Band().button != CaptionBand::Button::None;
            return;
        }
        target = HitTest(p);
        m_stylusTarget = target ? target->GetSafeHwnd() : HWND();
    } else {
        if (m_bandPressed) {
            m_bandPressed = false;
            // Read again at the release, since the band may have changed since the press. Lifting
            // the stylus outside the button posts nothing.
            CaptionBand band = m_ws.Band();
            CWnd* w = m_ws.BandWindow();
            if (w && kCaptionButton.PtInRect(p) && band.button != CaptionBand::Button::None)
                m_ws.Queue().Post(
                    w->GetSafeHwnd(),
                    Message { WM_COMMAND, static_cast<WPARAM>(band.button == CaptionBand::Button::Ok ? IDOK : IDCANCEL),
                              0, 0, 0 });
            return;
        }
        target = m_ws.Find(m_stylusTarget);
        m_stylusTarget = nullptr;
        // A window that a modal window has covered since the stylus went down gets no release.
        if (target && !InputAllowed(target))
            target = nullptr;
    }
    if (!target)
        return;
    CPoint c = p;
    target->ScreenToClient(&c);
    Message msg { down ? WM_LBUTTONDOWN : WM_LBUTTONUP, down ? MK_LBUTTON : 0u, MAKELPARAM(c.x, c.y), 0, 0 };
    target->WindowProc(msg);
}

// Only a window holding the capture (an open menu) follows the pointer; without one a move means nothing.
void InputRouter::DeliverMouseMove(CPoint p)
{
    CWnd* target = Capture();
    if (!target || !InputAllowed(target))
        return;
    target->ScreenToClient(&p);
    Message msg { WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y), 0, 0 };
    target->WindowProc(msg);
}

void InputRouter::DeliverKey(Key key)
{
    CWnd* modal = m_ws.Modal().TopWindow();
    CWnd* focused = Focus();
    // Only this local is cleared; m_focus stays. The key then goes to the modal window instead.
    if (focused && !InputAllowed(focused))
        focused = nullptr;
    // With neither a modal window nor a usable focus, the key is dropped.
    CWnd* dialog = modal ? modal : (focused ? TopLevelOf(focused) : nullptr);
    if (!dialog)
        return;
    CWinApp* app = AfxGetApp();
    // The preview comes before any handling below, so a key it takes causes no command, focus move
    // or message.
    if (OfferKeyPreview(dialog, VirtualKeyOf(key)))
        return;
    switch (key) {
    case Key::Return:
    case Key::Escape: {
        // Message boxes and windows that are not a CDialog get the key at once as WM_KEYDOWN;
        // other dialogs get IDOK or IDCANCEL through the queue. The focused control is bypassed
        // either way.
        if (dialog->LayerData().messageBox || !dynamic_cast<CDialog*>(dialog)) {
            Message msg { WM_KEYDOWN, key == Key::Return ? VK_RETURN : VK_ESCAPE, 0, 0, 0 };
            dialog->WindowProc(msg);
        } else if (!(app && app->m_pMainWnd == dialog) || app->MainWindowTakesReturnAndEscape()) {
            m_ws.Queue().Post(
                dialog->GetSafeHwnd(),
                Message { WM_COMMAND, static_cast<WPARAM>(key == Key::Return ? IDOK : IDCANCEL), 0, 0, 0 });
        } else {
            // A main window that keeps them from its OK and cancel still gets them as keys.
            Message msg { WM_KEYDOWN, VirtualKeyOf(key), 0, 0, 0 };
            dialog->WindowProc(msg);
        }
        return;
    }
    case Key::Tab: {
        std::vector<CWnd*> stops;
        for (CWnd* c : dialog->LayerData().children)
            if (IsTabStop(c))
                stops.push_back(c);
        if (stops.empty())
            return;
        auto it = std::find(stops.begin(), stops.end(), focused);
        // Wraps round: with stops A, B, C, the focus goes from B to C and from C to A. If the
        // focused window is not among the stops, A is next.
        CWnd* next = (it == stops.end() || it + 1 == stops.end()) ? stops.front() : *(it + 1);
        next->SetFocus();
        return;
    }
    case Key::BackSpace: {
        CWnd* target = focused ? focused : dialog;
        // Sent as character 8, the form in which an edit expects BackSpace, not as WM_KEYDOWN.
        Message msg { WM_CHAR, 8, 0, 0, 0 };
        target->WindowProc(msg);
        return;
    }
    default: break;
    }
    const UINT vk = VirtualKeyOf(key);
    if (vk == 0)
        return;
    CWnd* target = focused ? focused : dialog;
    Message msg { WM_KEYDOWN, vk, 0, 0, 0 };
    target->WindowProc(msg);
}

void InputRouter::DeliverChar(char16_t ch)
{
    CWnd* target = Focus();
    // Without a usable focus, text falls to the topmost modal window; if there is none, it is
    // dropped.
    if (!target || !InputAllowed(target))
        target = m_ws.Modal().TopWindow();
    if (target) {
        Message msg { WM_CHAR, ch, 0, 0, 0 };
        target->WindowProc(msg);
    }
}

void InputRouter::DeliverCommand(int command)
{
    CWnd* target = m_ws.Modal().TopWindow();
    const auto& topLevels = m_ws.Windows().TopLevels();
    // Without a modal run, the command goes to the topmost top-level window that is visible and
    // enabled.
    if (!target)
        for (auto it = topLevels.rbegin(); it != topLevels.rend() && !target; ++it)
            if (EffectivelyVisible(*it) && (*it)->LayerData().enabled)
                target = *it;
    if (target)
        m_ws.Queue().Post(target->GetSafeHwnd(), Message { WM_COMMAND, static_cast<WPARAM>(command), 0, 0, 0 });
}

}
