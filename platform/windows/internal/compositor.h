// SPDX-License-Identifier: MIT
// The compositor of the device screen: invalid rectangles, painting windows bottom to top, the caption band.
#pragma once

#include "platform/graphics/surface.h"
#include "platform/windows/window_system.h"

#include <optional>
#include <vector>

namespace platform {

class WindowSystem;

class Compositor {
public:
    explicit Compositor(WindowSystem& ws);

    void InvalidateScreen(const CRect& rect);
    void InvalidateWindow(const CWnd* wnd);
    // Repaints what is invalid; true when something was painted.
    bool PaintDirty();
    void PresentIfChanged();

    Surface& Screen() { return m_screen; }
    // The screen rectangle being repainted while the compositor runs.
    const std::optional<CRect>& PaintingRect() const { return m_paintingRect; }

private:
    void PaintRect(const CRect& dirty);
    void PaintTree(CWnd* wnd, const CRect& clip);
    void DrawCaptionBand(const CRect& dirty);

    WindowSystem& m_ws;
    Surface m_screen;
    std::vector<CRect> m_dirty;
    std::optional<CRect> m_paintingRect;
    bool m_changed = false;
    CaptionBand m_shownBand;  // what the caption band shows now
};

}
