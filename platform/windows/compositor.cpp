// SPDX-License-Identifier: MIT
// The compositor of the device screen: repaints only invalid rectangles, windows bottom to top, then the caption band.
#include "platform/windows/internal/window_system.h"

#include "platform/backend/backend.h"
#include "platform/graphics/gdi_objects.h"

#include <algorithm>

namespace platform {

namespace {

// Keeps a list of dirty screen rectangles and repaints them into one shared surface, m_screen.
// InvalidateScreen and InvalidateWindow add to the list; PaintDirty empties it and sends each
// rectangle through PaintRect, which fills the background, walks the window trees with PaintTree
// and draws the caption band last. PresentIfChanged hands the surface to the backend only if
// something was painted since the last present. Window handlers run in the middle of this and may
// change windows or invalidate more, so the walks go over copies of the lists.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kBarGrey = RGB(192, 192, 192);
constexpr CRect kScreen { 0, 0, kScreenWidth, kScreenHeight };
constexpr CRect kBarBand { 0, kCommandBarTop, kScreenWidth, kScreenHeight };
constexpr CRect kCaptionBand { 0, 0, kScreenWidth, kCaptionBottom };
// Beyond this many separate rectangles, one bounding rectangle is cheaper to repaint.
constexpr size_t kMaxDirtyRects = 16;

bool Overlap(const CRect& a, const CRect& b)
{
    return !a.Intersect(b).IsRectEmpty();
}

CRect Union(const CRect& a, const CRect& b)
{
    return { std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
             std::max(a.bottom, b.bottom) };
}

}

Compositor::Compositor(WindowSystem& ws) : m_ws(ws), m_screen(kScreenWidth, kScreenHeight, 0xFFFFFF)
{
    // The whole screen starts dirty, so the first PaintDirty draws everything.
    InvalidateScreen(kScreen);
}

void Compositor::InvalidateScreen(const CRect& rect)
{
    CRect r = rect.Intersect(kScreen);
    if (r.IsRectEmpty())
        return;
    // Merge with what it overlaps, so a moving view costs one rectangle, not two.
    for (bool merged = true; merged;) {
        // The scan starts again after each merge, because the erase invalidates the iterator and
        // the grown rectangle may now touch one already passed. With 0..10 and 20..30 stored, a
        // new 5..25 first becomes 0..25 and then 0..30. The stored rectangles therefore never
        // overlap each other.
        merged = false;
        for (auto it = m_dirty.begin(); it != m_dirty.end(); ++it) {
            if (Overlap(*it, r)) {
                r = Union(*it, r);
                m_dirty.erase(it);
                merged = true;
                break;
            }
        }
    }
    m_dirty.push_back(r);
    if (m_dirty.size() > kMaxDirtyRects) {
        CRect all = m_dirty.front();
        for (const CRect& d : m_dirty)
            all = Union(all, d);
        m_dirty.assign(1, all);
    }
}

void Compositor::InvalidateWindow(const CWnd* wnd)
{
    // A hidden window, or one under a hidden parent, adds nothing to the list.
    if (EffectivelyVisible(wnd))
        InvalidateScreen(VisibleClip(wnd));
}

bool Compositor::PaintDirty()
{
    // The band follows the topmost modal window, which changes without any window being invalidated.
    if (m_ws.Band() != m_shownBand)
        InvalidateScreen(kCaptionBand);
    if (m_dirty.empty())
        return false;
    // Painting may invalidate again (a handler moving its window); that is painted in the next round.
    std::vector<CRect> rects;
    // The list is emptied before any handler runs, so new invalidations gather in m_dirty without
    // disturbing the loop over rects.
    rects.swap(m_dirty);
    for (const CRect& r : rects)
        PaintRect(r);
    m_changed = true;
    return true;
}

void Compositor::PresentIfChanged()
{
    if (!m_changed)
        return;
    m_changed = false;
    CurrentBackend().Present(m_screen);
}

void Compositor::PaintRect(const CRect& dirty)
{
    {
        // The DC is clipped to the dirty rectangle, so the full-size fills below change only that
        // part.
        HDC dc = gdi::CreateSurfaceDC(m_screen, CPoint(0, 0), dirty);
        FillSolid(dc, kScreen, kWhite);
        FillSolid(dc, kBarBand, kBarGrey);
        DeleteDC(dc);
    }
    // Publishes the rectangle being painted for the length of this call; the destructor clears it
    // even when a paint handler throws.
    struct Painting {
        std::optional<CRect>& slot;
        Painting(std::optional<CRect>& s, const CRect& r) : slot(s) { slot = r; }
        ~Painting() { slot.reset(); }
    } painting { m_paintingRect, dirty };
    std::vector<CWnd*> order = m_ws.Windows().TopLevels();  // a paint handler may create or destroy windows
    for (CWnd* w : order) {
        if (m_ws.Find(w->GetSafeHwnd()) && EffectivelyVisible(w))
            PaintTree(w, dirty);
    }
    // Drawn after the windows, so the band covers whatever reaches under it.
    if (Overlap(dirty, kCaptionBand))
        DrawCaptionBand(dirty);
}

void Compositor::PaintTree(CWnd* wnd, const CRect& clip)
{
    WindowData& d = wnd->LayerData();
    const CRect windowRect = ScreenRect(wnd);
    const CRect area = clip.Intersect(windowRect);
    if (area.IsRectEmpty())
        return;
    const CRect client = ClientScreenRect(wnd);
    // Fills the whole window black; the client area is painted over it next, which leaves just the
    // frame. Child windows are left out here and draw their own border, as CEdit::Paint does.
    if (!d.child && (d.style & WS_BORDER)) {
        HDC dc = gdi::CreateSurfaceDC(m_screen, CPoint(0, 0), area);
        FillSolid(dc, windowRect, kBlack);
        DeleteDC(dc);
    }
    const CRect inner = area.Intersect(client);
    if (inner.IsRectEmpty())
        return;
    HDC dc = gdi::CreateSurfaceDC(m_screen, client.TopLeft(), inner);
    if (d.font)
        SelectObject(dc, d.font);
    wnd->EraseBackground(dc);
    // The handle is kept by value because the paint handler may destroy the window; after
    // WindowProc, d and wnd are used only if the handle is still found.
    const HWND self = d.hwnd;
    {
        // The outer paint state is put back afterwards, so a paint nested inside another paint of
        // the same window does not leave the outer one with a deleted DC.
        const HDC outerDC = d.paintDC;
        const CPoint outerOrigin = d.paintOrigin;
        const CRect outerClip = d.paintClip;
        d.paintDC = dc;
        d.paintOrigin = client.TopLeft();
        d.paintClip = inner;
        Message msg { WM_PAINT, 0, 0, 0, 0 };
        wnd->WindowProc(msg);
        if (m_ws.Find(self)) {
            d.paintDC = outerDC;
            d.paintOrigin = outerOrigin;
            d.paintClip = outerClip;
        }
    }
    DeleteDC(dc);
    if (!m_ws.Find(self))
        return;
    // The list is walked from its back to its front, so the first child is painted last and ends
    // on top. Passing inner keeps children inside the parent's client area.
    std::vector<CWnd*> kids = d.children;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if (m_ws.Find((*it)->GetSafeHwnd()) && (*it)->LayerData().visible)
            PaintTree(*it, inner);
    }
}

void Compositor::DrawCaptionBand(const CRect& dirty)
{
    const CRect clip = dirty.Intersect(kCaptionBand);
    HDC dc = gdi::CreateSurfaceDC(m_screen, CPoint(0, 0), clip);
    FillSolid(dc, kCaptionBand, kNavy);
    const CaptionBand band = m_ws.Band();
    // PaintDirty compares against this value; if it were not stored here, the band would be
    // invalidated and repainted in every round.
    m_shownBand = band;
    SelectObject(dc, gdi::DeviceFont(12));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kWhite);
    const int lineHeight = GetTextExtent(dc, u"Ay").cy;
    const int top = (kCaptionBottom - lineHeight) / 2;
    if (!band.title.IsEmpty()) {
        CRect titleRect(6, top, kCaptionButton.left - 2, kCaptionBottom);
        DrawText(dc, band.title, &titleRect, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (band.button == CaptionBand::Button::Ok) {
        CRect r(kCaptionButton.left, top, kCaptionButton.right, kCaptionBottom);
        DrawText(dc, u"ok", &r, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    } else if (band.button == CaptionBand::Button::Close) {
        // A cross of two 2-pixel strokes, 10 by 10, in the middle of the button.
        const int cx = (kCaptionButton.left + kCaptionButton.right) / 2 - 5;
        const int cy = kCaptionBottom / 2 - 5;
        const Pixel white = PixelFromColorRef(kWhite);
        for (int i = 0; i < 10; ++i) {
            for (int t = 0; t < 2; ++t) {
                // These pixels go straight into m_screen, past the DC, so each is tested against
                // clip by hand. At i = 0 the strokes stand at cx and cx + 9, and at i = 9 they
                // have changed sides.
                const CPoint a(cx + i, cy + i + t);
                const CPoint b(cx + 9 - i, cy + i + t);
                if (clip.PtInRect(a))
                    m_screen.at(a.x, a.y) = white;
                if (clip.PtInRect(b))
                    m_screen.at(b.x, b.y) = white;
            }
        }
    }
    DeleteDC(dc);
}

}
