// The one window system of the run: registry, message queue, timers, modal loops, input routing and trace.
#include "platform/windows/internal/window_data.h"

#include "platform/backend/backend.h"
#include "platform/windows/app.h"
#include "platform/windows/dialog.h"

#include <algorithm>
#include <utility>

namespace platform {

WindowSystem& WindowSystem::Get()
{
    static WindowSystem system;
    return system;
}

WindowSystem::WindowSystem() : m_screen(kScreenWidth, kScreenHeight, 0xFFFFFF)
{
    InvalidateScreen(CRect(0, 0, kScreenWidth, kScreenHeight));
}

HWND WindowSystem::Register(CWnd* wnd)
{
    HWND h(m_nextHwnd++);
    m_windows[h.id] = wnd;
    return h;
}

void WindowSystem::Unregister(HWND hwnd)
{
    m_windows.erase(hwnd.id);
}

CWnd* WindowSystem::Find(HWND hwnd) const
{
    auto it = m_windows.find(hwnd.id);
    return it == m_windows.end() ? nullptr : it->second;
}

void WindowSystem::Forget(HWND hwnd)
{
    if (focus == hwnd)
        focus = nullptr;
    if (capture == hwnd)
        capture = nullptr;
    if (m_stylusTarget == hwnd)
        m_stylusTarget = nullptr;
}

// ---- geometry

CRect WindowSystem::ScreenRect(const CWnd* wnd)
{
    const WindowData& d = wnd->LayerData();
    CRect r = d.rect;
    if (d.child && d.parent) {
        CRect pc = ClientScreenRect(d.parent);
        r.OffsetRect(pc.left, pc.top);
    }
    return r;
}

CRect WindowSystem::ClientScreenRect(const CWnd* wnd)
{
    const WindowData& d = wnd->LayerData();
    CRect r = ScreenRect(wnd);
    if (!d.child && (d.style & WS_BORDER))
        r = CRect(r.left + 1, r.top + 1, std::max(r.left + 1, r.right - 1), std::max(r.top + 1, r.bottom - 1));
    return r;
}

CRect WindowSystem::VisibleClip(const CWnd* wnd)
{
    CRect r = ScreenRect(wnd);
    for (const WindowData* d = &wnd->LayerData(); d->child && d->parent; d = &d->parent->LayerData())
        r = r.Intersect(ClientScreenRect(d->parent));
    return r.Intersect(CRect(0, 0, kScreenWidth, kScreenHeight));
}

bool WindowSystem::EffectivelyVisible(const CWnd* wnd)
{
    for (const WindowData* d = &wnd->LayerData();; d = &d->parent->LayerData()) {
        if (!d->created() || !d->visible)
            return false;
        if (!d->child || !d->parent)
            return true;
    }
}

CWnd* WindowSystem::TopLevelOf(CWnd* wnd)
{
    while (wnd && wnd->LayerData().child && wnd->LayerData().parent)
        wnd = wnd->LayerData().parent;
    return wnd;
}

// ---- queue

void WindowSystem::Post(HWND hwnd, const Message& msg)
{
    m_queue.emplace_back(hwnd, msg);
}

// ---- timers

UINT WindowSystem::SetTimer(CWnd* wnd, UINT id, UINT ms)
{
    if (!wnd->GetSafeHwnd() || id == 0)
        return 0;
    if (timerFailureHook && timerFailureHook(*wnd, id))
        return 0;
    const std::uint64_t now = CurrentBackend().NowMs();
    HWND h = wnd->GetSafeHwnd();
    auto it = std::find_if(m_timers.begin(), m_timers.end(), [&](const Timer& t) { return t.wnd == h && t.id == id; });
    if (it == m_timers.end()) {
        m_timers.push_back({});
        it = m_timers.end() - 1;
    }
    // A restart begins a fresh countdown and throws away an expiry that was not delivered yet.
    it->wnd = h;
    it->id = id;
    it->interval = std::max(ms, 1u);
    it->due = now + it->interval;
    it->seq = ++m_timerSeq;
    it->pending = false;
    return id;
}

bool WindowSystem::KillTimer(CWnd* wnd, UINT id)
{
    HWND h = wnd->GetSafeHwnd();
    auto it = std::find_if(m_timers.begin(), m_timers.end(), [&](const Timer& t) { return t.wnd == h && t.id == id; });
    if (!h || it == m_timers.end())
        return false;
    m_timers.erase(it);
    return true;
}

void WindowSystem::KillTimers(HWND hwnd)
{
    std::erase_if(m_timers, [&](const Timer& t) { return t.wnd == hwnd; });
}

void WindowSystem::CollectDue(std::uint64_t now)
{
    for (Timer& t : m_timers) {
        if (t.due > now)
            continue;
        // However late we are, one expiry is pending at most.
        if (!t.pending) {
            t.pending = true;
            t.pendingAt = t.due;
        }
        t.due += ((now - t.due) / t.interval + 1) * t.interval;
    }
}

static bool Held(const WindowSystem& ws, HWND h)
{
    CWnd* w = ws.Find(h);
    return w && w->LayerData().timerHolds > 0;
}

WindowSystem::Timer* WindowSystem::NextDeliverable()
{
    Timer* best = nullptr;
    for (Timer& t : m_timers) {
        if (!t.pending || Held(*this, t.wnd))
            continue;
        if (!best || t.pendingAt < best->pendingAt || (t.pendingAt == best->pendingAt && t.seq < best->seq))
            best = &t;
    }
    return best;
}

std::optional<std::uint64_t> WindowSystem::NextDeadline() const
{
    std::optional<std::uint64_t> next;
    for (const Timer& t : m_timers) {
        if (Held(*this, t.wnd))
            continue;
        if (!next || t.due < *next)
            next = t.due;
    }
    return next;
}

// ---- focus

void WindowSystem::SetFocusTo(CWnd* wnd)
{
    CWnd* old = Find(focus);
    if (old == wnd)
        return;
    focus = wnd ? wnd->GetSafeHwnd() : HWND();
    if (old)
        old->FocusChanged(false);
    if (wnd)
        wnd->FocusChanged(true);
}

// ---- modal loops

CWnd* WindowSystem::ModalTop() const
{
    return modalStack.empty() ? nullptr : modalStack.back();
}

bool WindowSystem::InputAllowed(CWnd* wnd) const
{
    CWnd* top = TopLevelOf(wnd);
    if (!top || !top->LayerData().enabled)
        return false;
    CWnd* modal = ModalTop();
    if (!modal)
        return true;
    // The topmost modal window and the windows it owns (its command bar, an open menu).
    for (CWnd* w = top; w; w = w->LayerData().parent)
        if (w == modal)
            return true;
    return false;
}

void WindowSystem::NotifyModalStart()
{
    auto listeners = modalListeners;  // a listener may remove itself
    for (auto& [token, fn] : listeners)
        if (fn)
            fn();
}

int WindowSystem::RunModal(CWnd* wnd)
{
    WindowData& d = wnd->LayerData();
    HWND h = d.hwnd;
    modalStack.push_back(wnd);
    struct Pop {
        WindowSystem& ws;
        CWnd* w;
        ~Pop()
        {
            std::erase(ws.modalStack, w);
            // A close request concerns the loops that were running; once all have ended it is spent.
            if (ws.modalStack.empty())
                ws.m_closing = false;
        }
    } pop { *this, wnd };
    // Input may have been captured by a window that is now below us.
    capture = nullptr;
    m_stylusTarget = nullptr;
    m_bandPressed = false;
    Pump([&] { return !Find(h) || d.modalEnded; }, true);
    return Find(h) ? d.modalResult : -1;
}

void WindowSystem::Pump(const std::function<bool()>& done, bool wait)
{
    while (!done()) {
        if (!Step(wait))
            return;
    }
}

// One piece of work. False only when not waiting and nothing was ready.
bool WindowSystem::Step(bool wait)
{
    // Closing a message box ends its loop at once; the loop must see that before it waits again, since its
    // owner's timers may be held and no further input may come.
    if (m_closing && wait && HandleClose())
        return true;
    if (!m_queue.empty()) {
        auto [h, msg] = m_queue.front();
        m_queue.pop_front();
        if (CWnd* w = Find(h))
            w->WindowProc(msg);
        return true;
    }
    if (PaintDirty()) {
        PresentIfChanged();
        return true;
    }
    PresentIfChanged();
    Backend& backend = CurrentBackend();
    CollectDue(backend.NowMs());
    if (Timer* t = NextDeliverable()) {
        t->pending = false;
        HWND h = t->wnd;
        Message msg { WM_TIMER, t->id, 0, 0, 0 };
        if (CWnd* w = Find(h))
            w->WindowProc(msg);
        return true;
    }
    if (!wait)
        return false;
    std::optional<InputEvent> ev = backend.WaitEvent(NextDeadline());
    if (ev)
        HandleInput(*ev);
    return true;
}

bool WindowSystem::HandleClose()
{
    CWnd* top = ModalTop();
    if (!top || top->LayerData().closeHandled)
        return false;
    top->LayerData().closeHandled = true;
    CWinApp* app = AfxGetApp();
    WindowData& d = top->LayerData();
    if (d.messageBox) {
        Message msg { WM_KEYDOWN, VK_ESCAPE, 0, 0, 0 };
        top->WindowProc(msg);
    } else if (app && app->m_pMainWnd == top) {
        // The game's own exit: its OK command saves an unfinished game.
        Post(d.hwnd, Message { WM_COMMAND, IDOK, 0, 0, 0 });
    } else {
        Post(d.hwnd, Message { WM_COMMAND, IDCANCEL, 0, 0, 0 });
    }
    return true;
}

// ---- input

CWnd* WindowSystem::HitTest(CPoint p)
{
    for (auto it = topLevels.rbegin(); it != topLevels.rend(); ++it) {
        CWnd* w = *it;
        if (!EffectivelyVisible(w) || !ScreenRect(w).PtInRect(p))
            continue;
        // The first window under the stylus takes it or nobody does: a tap on a disabled window is dropped.
        if (!InputAllowed(w))
            return nullptr;
        CWnd* hit = w;
        for (bool descended = true; descended;) {
            descended = false;
            if (!ClientScreenRect(hit).PtInRect(p))
                break;
            for (CWnd* c : hit->LayerData().children) {
                if (!EffectivelyVisible(c) || !VisibleClip(c).PtInRect(p) || !c->TakesStylusInput())
                    continue;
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

void WindowSystem::DeliverStylus(bool down, int x, int y)
{
    CPoint p(x, y);
    CWnd* target = nullptr;
    if (CWnd* cap = Find(capture)) {
        target = cap;
    } else if (down) {
        if (kCaptionButton.PtInRect(p)) {
            m_bandPressed = Band().button != CaptionBand::Button::None;
            return;
        }
        target = HitTest(p);
        m_stylusTarget = target ? target->GetSafeHwnd() : HWND();
    } else {
        if (m_bandPressed) {
            m_bandPressed = false;
            CaptionBand band = Band();
            CWnd* w = BandWindow();
            if (w && kCaptionButton.PtInRect(p) && band.button != CaptionBand::Button::None)
                Post(w->GetSafeHwnd(),
                     Message { WM_COMMAND, static_cast<WPARAM>(band.button == CaptionBand::Button::Ok ? IDOK : IDCANCEL), 0, 0, 0 });
            return;
        }
        target = Find(m_stylusTarget);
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

static bool IsTabStop(CWnd* w)
{
    return WindowSystem::EffectivelyVisible(w) && w->LayerData().enabled && (w->GetStyle() & WS_TABSTOP);
}

void WindowSystem::HandleKey(Key key)
{
    CWnd* modal = ModalTop();
    CWnd* focused = Find(focus);
    if (focused && !InputAllowed(focused))
        focused = nullptr;
    CWnd* dialog = modal ? modal : (focused ? TopLevelOf(focused) : nullptr);
    if (!dialog)
        return;
    CWinApp* app = AfxGetApp();
    switch (key) {
    case Key::Return:
    case Key::Escape: {
        if (dialog->LayerData().messageBox || !dynamic_cast<CDialog*>(dialog)) {
            Message msg { WM_KEYDOWN, key == Key::Return ? VK_RETURN : VK_ESCAPE, 0, 0, 0 };
            dialog->WindowProc(msg);
        } else if (!(app && app->m_pMainWnd == dialog)) {
            // The game screen ignores both: Escape there would end the program without saving.
            Post(dialog->GetSafeHwnd(), Message { WM_COMMAND, static_cast<WPARAM>(key == Key::Return ? IDOK : IDCANCEL), 0, 0, 0 });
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
        CWnd* next = (it == stops.end() || it + 1 == stops.end()) ? stops.front() : *(it + 1);
        next->SetFocus();
        return;
    }
    case Key::BackSpace: {
        CWnd* target = focused ? focused : dialog;
        Message msg { WM_CHAR, 8, 0, 0, 0 };
        target->WindowProc(msg);
        return;
    }
    default: break;
    }
    UINT vk = 0;
    switch (key) {
    case Key::Delete: vk = VK_DELETE; break;
    case Key::Left: vk = VK_LEFT; break;
    case Key::Right: vk = VK_RIGHT; break;
    case Key::Home: vk = VK_HOME; break;
    case Key::End: vk = VK_END; break;
    default: return;
    }
    CWnd* target = focused ? focused : dialog;
    Message msg { WM_KEYDOWN, vk, 0, 0, 0 };
    target->WindowProc(msg);
}

void WindowSystem::HandleInput(const InputEvent& ev)
{
    switch (ev.kind) {
    case InputEvent::Kind::StylusDown: DeliverStylus(true, ev.x, ev.y); break;
    case InputEvent::Kind::StylusUp: DeliverStylus(false, ev.x, ev.y); break;
    case InputEvent::Kind::Key: HandleKey(ev.key); break;
    case InputEvent::Kind::Char: {
        CWnd* target = Find(focus);
        if (!target || !InputAllowed(target))
            target = ModalTop();
        if (target) {
            Message msg { WM_CHAR, ev.ch, 0, 0, 0 };
            target->WindowProc(msg);
        }
        break;
    }
    case InputEvent::Kind::Command: {
        CWnd* target = ModalTop();
        if (!target)
            for (auto it = topLevels.rbegin(); it != topLevels.rend() && !target; ++it)
                if (EffectivelyVisible(*it) && (*it)->LayerData().enabled)
                    target = *it;
        if (target)
            Post(target->GetSafeHwnd(), Message { WM_COMMAND, static_cast<WPARAM>(ev.command), 0, 0, 0 });
        break;
    }
    case InputEvent::Kind::Close: m_closing = true; break;
    case InputEvent::Kind::Terminate: throw TerminateRun {};
    }
}

// ---- caption band

CWnd* WindowSystem::BandWindow() const
{
    if (CWnd* top = ModalTop())
        return top;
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
        band.title = u"Zellik";
        band.button = CaptionBand::Button::Ok;
    }
    return band;
}

// ---- colour requests

HBRUSH WindowSystem::ColorRequest(CWnd* control, HDC dc, UINT ctlType)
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

// ---- public services

const Surface& DeviceScreen()
{
    return WindowSystem::Get().Screen();
}

void SetTraceSink(std::function<void(std::string_view)> sink)
{
    WindowSystem::Get().trace = std::move(sink);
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

TimerHold::TimerHold(CWnd& wnd) : m_wnd(wnd)
{
    if (m_wnd.GetSafeHwnd()) {
        ++m_wnd.LayerData().timerHolds;
        m_bActive = true;
    }
}

TimerHold::~TimerHold()
{
    WindowData& d = m_wnd.LayerData();
    if (m_bActive && d.timerHolds > 0)
        --d.timerHolds;
}

void SetTimerFailureHook(std::function<bool(const CWnd&, UINT)> hook)
{
    WindowSystem::Get().timerFailureHook = std::move(hook);
}

int AddModalStartListener(std::function<void()> listener)
{
    WindowSystem& ws = WindowSystem::Get();
    int token = ws.nextListener++;
    ws.modalListeners[token] = std::move(listener);
    return token;
}

void RemoveModalStartListener(int token)
{
    WindowSystem::Get().modalListeners.erase(token);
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
