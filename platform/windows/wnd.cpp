// CWnd: creation, destruction, the window tree, geometry, painting requests, focus, timers and message routing.
#include "platform/windows/wnd.h"

#include "platform/backend/backend.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/system/resource_images.h"
#include "platform/windows/app.h"
#include "platform/windows/dialog.h"
#include "platform/windows/internal/window_system.h"
#include "platform/windows/msgbox.h"

#include <algorithm>

using platform::Message;
using platform::WindowData;
using platform::WindowSystem;

namespace {

// The richest 32x32 image of an icon, with its mask as opacity, for the desktop window.
void ShowAsDesktopIcon(const platform::system::IconData& icon)
{
    const platform::system::DibImage* best = nullptr;
    for (const auto& image : icon.images)
        if (image.pixels.width == 32 && image.pixels.height == 32 && (!best || image.bitsPerPixel > best->bitsPerPixel))
            best = &image;
    if (!best)
        return;
    platform::Surface withAlpha = best->pixels;
    for (size_t i = 0; i < withAlpha.pixels.size(); ++i) {
        const bool shows = i >= best->opaque.size() || best->opaque[i] != 0;
        withAlpha.pixels[i] = (withAlpha.pixels[i] & 0xFFFFFF) | (shows ? 0xFF000000u : 0u);
    }
    platform::CurrentBackend().SetWindowIcon(withAlpha);
}

WindowSystem& WS()
{
    return WindowSystem::Get();
}

// Remembers the message being handled, so Default() can find it.
struct CurrentMessage {
    WindowData& data;
    CurrentMessage(WindowData& d, Message& m) : data(d) { data.current.push_back(&m); }
    ~CurrentMessage() { data.current.pop_back(); }
};

}

CWnd::CWnd() : m_data(std::make_unique<WindowData>(this)) {}

CWnd::~CWnd()
{
    // The derived parts are gone by now, so only CWnd's own handling runs for the WM_DESTROY sent here.
    DestroyWindow();
}

WindowData& CWnd::LayerData() const
{
    return *m_data;
}

BOOL CWnd::CreateEx(DWORD style, const CString& text, const CRect& rect, CWnd* parent, UINT id, DWORD exStyle)
{
    WindowData& d = *m_data;
    if (d.created())
        return FALSE;
    const bool child = (style & WS_CHILD) != 0;
    if (child && (!parent || !parent->GetSafeHwnd()))
        return FALSE;
    if (parent && !parent->GetSafeHwnd())
        parent = nullptr;
    d.hwnd = WS().Windows().Register(this);
    d.child = child;
    d.parent = parent;
    d.style = style & ~WS_VISIBLE;
    d.exStyle = exStyle;
    d.rect = rect;
    d.text = text;
    d.id = id;
    d.enabled = !(style & WS_DISABLED);
    d.visible = false;
    if (child) {
        d.font = parent->LayerData().font;
        // Later children lie below the earlier ones.
        parent->LayerData().children.push_back(this);
    } else {
        d.font = platform::gdi::DeviceFont(12);
        WS().Windows().AddTopLevel(this);
    }
    if (style & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    WindowData& d = *m_data;
    if (!d.created())
        return FALSE;
    const HWND self = d.hwnd;
    WS().Display().InvalidateWindow(this);
    Message msg { WM_DESTROY, 0, 0, 0, 0 };
    WindowProc(msg);
    if (!WS().Find(self))
        return TRUE;  // destroyed from inside its own handler
    // Owned top-level windows go with their owner, as do the children.
    std::vector<CWnd*> owned;
    for (CWnd* w : WS().Windows().TopLevels())
        if (w->LayerData().parent == this)
            owned.push_back(w);
    for (CWnd* w : owned)
        if (WS().Find(w->GetSafeHwnd()))
            w->DestroyWindow();
    std::vector<CWnd*> kids = d.children;
    for (CWnd* c : kids)
        if (WS().Find(c->GetSafeHwnd()))
            c->DestroyWindow();
    WS().Timers().KillAll(self);
    WS().Input().Forget(self);
    if (d.child && d.parent)
        std::erase(d.parent->LayerData().children, this);
    else
        WS().Windows().RemoveTopLevel(this);
    WS().Windows().Unregister(self);
    d.hwnd = nullptr;
    d.children.clear();
    d.visible = false;
    auto controls = std::move(d.ownedControls);
    controls.clear();
    return TRUE;
}

HWND CWnd::GetSafeHwnd() const
{
    return m_data->hwnd;
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    return WS().Find(hwnd);
}

CWnd* CWnd::GetParent() const
{
    return m_data->parent;
}

CWnd* CWnd::GetDlgItem(int id) const
{
    for (CWnd* c : m_data->children)
        if (static_cast<int>(c->LayerData().id) == id)
            return c;
    return nullptr;
}

int CWnd::GetDlgCtrlID() const
{
    return static_cast<int>(m_data->id);
}

DWORD CWnd::GetStyle() const
{
    return m_data->style | (m_data->visible ? WS_VISIBLE : 0) | (m_data->enabled ? 0 : WS_DISABLED);
}

DWORD CWnd::GetExStyle() const
{
    return m_data->exStyle;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    WindowData& d = *m_data;
    if (d.created() || !parent || !parent->GetSafeHwnd())
        return FALSE;
    CWnd* old = parent->GetDlgItem(static_cast<int>(id));
    if (!old || old == this)
        return FALSE;
    WindowData& o = old->LayerData();
    d.hwnd = WS().Windows().Register(this);
    d.child = o.child;
    d.parent = o.parent;
    d.style = o.style;
    d.exStyle = o.exStyle;
    d.rect = o.rect;
    d.text = o.text;
    d.id = o.id;
    d.visible = o.visible;
    d.enabled = o.enabled;
    d.font = o.font;
    auto& siblings = parent->LayerData().children;
    std::replace(siblings.begin(), siblings.end(), old, this);
    const bool hadFocus = WS().Input().Focus() == old;
    OnAttach(*old);
    // The placeholder leaves quietly: it never was anything but the template's stand-in.
    WS().Timers().KillAll(o.hwnd);
    WS().Input().Forget(o.hwnd);
    WS().Windows().Unregister(o.hwnd);
    o.hwnd = nullptr;
    auto& owned = parent->LayerData().ownedControls;
    auto it = std::find_if(owned.begin(), owned.end(), [&](const std::unique_ptr<CWnd>& p) { return p.get() == old; });
    if (it != owned.end())
        owned.erase(it);
    if (hadFocus)
        WS().Input().TakeOverFocus(d.hwnd);
    Invalidate();
    return TRUE;
}

void CWnd::OnAttach(CWnd&) {}

void CWnd::GetWindowRect(CRect* rect) const
{
    *rect = platform::ScreenRect(this);
}

void CWnd::GetClientRect(CRect* rect) const
{
    CRect c = platform::ClientScreenRect(this);
    *rect = CRect(0, 0, c.Width(), c.Height());
}

void CWnd::ScreenToClient(CPoint* point) const
{
    CRect c = platform::ClientScreenRect(this);
    point->x -= c.left;
    point->y -= c.top;
}

void CWnd::ScreenToClient(CRect* rect) const
{
    CRect c = platform::ClientScreenRect(this);
    rect->OffsetRect(-c.left, -c.top);
}

void CWnd::ClientToScreen(CPoint* point) const
{
    CRect c = platform::ClientScreenRect(this);
    point->x += c.left;
    point->y += c.top;
}

void CWnd::ClientToScreen(CRect* rect) const
{
    CRect c = platform::ClientScreenRect(this);
    rect->OffsetRect(c.left, c.top);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    MoveWindow(CRect(x, y, x + width, y + height), repaint);
}

void CWnd::MoveWindow(const CRect& rect, BOOL repaint)
{
    WindowData& d = *m_data;
    if (d.rect == rect)
        return;
    // Where it stood must be repainted by what lies under it, whatever `repaint` says.
    WS().Display().InvalidateWindow(this);
    d.rect = rect;
    if (repaint)
        WS().Display().InvalidateWindow(this);
}

void CWnd::CenterWindow(CWnd*)
{
    WindowData& d = *m_data;
    if (d.child || d.fullScreenDialog)
        return;
    const CRect& work = platform::kWorkArea;
    const int w = d.rect.Width();
    const int h = d.rect.Height();
    const int x = work.left + (work.Width() - w) / 2;
    const int y = work.top + (work.Height() - h) / 2;
    MoveWindow(x, y, w, h, TRUE);
}

BOOL CWnd::ShowWindow(int command)
{
    WindowData& d = *m_data;
    const BOOL was = d.visible ? TRUE : FALSE;
    const bool show = command != SW_HIDE;
    if (!d.created() || d.visible == show)
        return was;
    if (!show) {
        WS().Display().InvalidateWindow(this);
        d.visible = false;
        // A hidden window keeps neither the focus nor the stylus.
        CWnd* f = WS().Input().Focus();
        for (CWnd* w = f; w; w = w->LayerData().child ? w->LayerData().parent : nullptr)
            if (w == this) {
                WS().Input().SetFocus(nullptr);
                break;
            }
    } else {
        d.visible = true;
        WS().Display().InvalidateWindow(this);
    }
    return was;
}

BOOL CWnd::IsWindowVisible() const
{
    return platform::EffectivelyVisible(this) ? TRUE : FALSE;
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    WindowData& d = *m_data;
    const BOOL wasDisabled = d.enabled ? FALSE : TRUE;
    if (d.enabled != (enable != FALSE)) {
        d.enabled = enable != FALSE;
        Invalidate();
    }
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    return m_data->enabled ? TRUE : FALSE;
}

void CWnd::Invalidate(BOOL)
{
    WS().Display().InvalidateWindow(this);
}

void CWnd::InvalidateRect(const CRect* clientRect, BOOL)
{
    if (!clientRect) {
        Invalidate();
        return;
    }
    if (!platform::EffectivelyVisible(this))
        return;
    CRect r = *clientRect;
    ClientToScreen(&r);
    WS().Display().InvalidateScreen(r.Intersect(platform::VisibleClip(this)));
}

void CWnd::UpdateWindow()
{
    WS().Display().PaintDirty();
}

void CWnd::EraseBackground(HDC dc)
{
    CRect r;
    GetClientRect(&r);
    platform::FillSolid(dc, r, RGB(255, 255, 255));
}

void CWnd::FocusChanged(bool) {}

void CWnd::SetWindowText(const CString& text)
{
    if (m_data->text == text)
        return;
    m_data->text = text;
    TextChanged();
    Invalidate();
}

void CWnd::GetWindowText(CString& text) const
{
    text = m_data->text;
}

CString CWnd::GetWindowText() const
{
    return m_data->text;
}

int CWnd::GetWindowTextLength() const
{
    return m_data->text.GetLength();
}

HFONT CWnd::GetFont() const
{
    return m_data->font;
}

void CWnd::SetFont(HFONT font, BOOL redraw)
{
    m_data->font = font;
    if (redraw)
        Invalidate();
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon)
{
    HICON& slot = bigIcon ? m_data->bigIcon : m_data->smallIcon;
    HICON previous = slot;
    slot = icon;
    // The application window's big icon is the desktop window's icon.
    CWinApp* app = AfxGetApp();
    if (bigIcon && icon && app && app->m_pMainWnd == this)
        ShowAsDesktopIcon(*icon);
    return previous;
}

HICON CWnd::GetIcon(BOOL bigIcon) const
{
    return bigIcon ? m_data->bigIcon : m_data->smallIcon;
}

HDC CWnd::GetDC()
{
    WindowData& d = *m_data;
    if (!d.created())
        return nullptr;
    const CRect client = platform::ClientScreenRect(this);
    CRect clip;
    if (d.paintDC) {
        // Inside its own paint, the window may draw only where it is being repainted.
        clip = d.paintClip;
    } else if (WS().Display().PaintingRect()) {
        // Another window's paint draws here: within what is being repainted, and asking for no new round, which
        // would start the same paint again.
        clip = platform::EffectivelyVisible(this)
            ? platform::VisibleClip(this).Intersect(client).Intersect(*WS().Display().PaintingRect())
            : CRect();
    } else {
        clip = platform::EffectivelyVisible(this) ? platform::VisibleClip(this).Intersect(client) : CRect();
        // Drawing outside the compositor may cover windows above: they are repainted over it.
        WS().Display().InvalidateScreen(clip);
    }
    HDC dc = platform::gdi::CreateSurfaceDC(WS().Display().Screen(), client.TopLeft(), clip);
    if (d.font)
        SelectObject(dc, d.font);
    return dc;
}

int CWnd::ReleaseDC(HDC dc)
{
    return DeleteDC(dc) ? 1 : 0;
}

UINT CWnd::SetTimer(UINT id, UINT elapseMs, TIMERPROC)
{
    return WS().Timers().Set(*this, id, elapseMs);
}

BOOL CWnd::KillTimer(UINT id)
{
    return WS().Timers().Kill(m_data->hwnd, id) ? TRUE : FALSE;
}

int CWnd::MessageBox(const CString& text, const char16_t* caption, UINT type)
{
    if (!caption)
        return platform::ShowMessageBox(this, text, nullptr, type);
    CString c(caption);
    return platform::ShowMessageBox(this, text, &c, type);
}

int CWnd::MessageBox(const CString& text, const CString* caption, UINT type)
{
    return platform::ShowMessageBox(this, text, caption, type);
}

int CWnd::MessageBox(const CString& text, const CString& caption, UINT type)
{
    return platform::ShowMessageBox(this, text, &caption, type);
}

int CWnd::MessageBox(const CString& text, std::nullptr_t, UINT type)
{
    return platform::ShowMessageBox(this, text, nullptr, type);
}

CWnd* CWnd::SetFocus()
{
    CWnd* old = WS().Input().Focus();
    if (m_data->created())
        WS().Input().SetFocus(this);
    return old;
}

CWnd* CWnd::GetFocus()
{
    return WS().Input().Focus();
}

CWnd* CWnd::SetCapture()
{
    CWnd* old = WS().Input().Capture();
    WS().Input().SetCapture(m_data->hwnd);
    return old;
}

CWnd* CWnd::GetCapture()
{
    return WS().Input().Capture();
}

BOOL CWnd::ReleaseCapture()
{
    WS().Input().ReleaseCapture();
    return TRUE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_data->created())
        return 0;
    Message msg { message, wParam, lParam, 0, 0 };
    return WindowProc(msg);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_data->created())
        return FALSE;
    WS().Queue().Post(m_data->hwnd, Message { message, wParam, lParam, 0, 0 });
    return TRUE;
}

int CWnd::RunModalLoop()
{
    if (!m_data->created())
        return -1;
    platform::ModalRun run(*this);
    return run.Exec();
}

void CWnd::EndModalLoop(int result)
{
    if (m_data->modalRun)
        m_data->modalRun->End(result);
}

BOOL CWnd::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return dx.Failed() ? FALSE : TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

const platform::MessageMap* CWnd::GetThisMessageMap()
{
    static const platform::MessageMapEntry entries[] = { { WM_NULL, 0, nullptr } };
    static const platform::MessageMap map { nullptr, entries };
    return &map;
}

const platform::MessageMap* CWnd::GetMessageMap() const
{
    return GetThisMessageMap();
}

LRESULT CWnd::WindowProc(Message& msg)
{
    CurrentMessage current(*m_data, msg);
    for (const platform::MessageMap* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr) {
        for (const platform::MessageMapEntry* e = map->entries; e->call; ++e) {
            if (e->message != msg.message)
                continue;
            if (msg.message == WM_COMMAND && e->id != static_cast<UINT>(msg.wParam))
                continue;
            e->call(this, msg);
            return msg.result;
        }
    }
    DefWindowProc(msg);
    return msg.result;
}

LRESULT CWnd::Default()
{
    if (m_data->current.empty())
        return 0;
    Message& msg = *m_data->current.back();
    DefWindowProc(msg);
    return msg.result;
}

void CWnd::DefWindowProc(Message&)
{
    // A plain window does nothing by default; a colour request it does not answer is reflected by the caller.
}

void CWnd::OnPaint() { Default(); }
void CWnd::OnTimer(UINT) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
HBRUSH CWnd::OnCtlColor(HDC, CWnd*, UINT) { return HBRUSH(static_cast<std::uint32_t>(Default())); }
HBRUSH CWnd::CtlColor(HDC, UINT) { return HBRUSH(static_cast<std::uint32_t>(Default())); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
