// SPDX-License-Identifier: MIT
// The live windows of the run: their handles and the stacking order of the top-level windows.
#pragma once

#include "platform/windows/message.h"

#include <cstdint>
#include <map>
#include <vector>

namespace platform {

class WindowRegistry {
public:
    // Handles are never reused, so a stale handle finds nothing.
    HWND Register(CWnd* wnd);
    void Unregister(HWND hwnd);
    CWnd* Find(HWND hwnd) const;

    // Top-level windows, bottom first; a new one goes on top.
    const std::vector<CWnd*>& TopLevels() const { return m_topLevels; }
    void AddTopLevel(CWnd* wnd) { m_topLevels.push_back(wnd); }
    void RemoveTopLevel(CWnd* wnd);

private:
    std::map<std::uint32_t, CWnd*> m_windows;
    std::uint32_t m_nextHwnd = 1;
    std::vector<CWnd*> m_topLevels;
};

// Geometry in screen coordinates.
CRect ScreenRect(const CWnd* wnd);
CRect ClientScreenRect(const CWnd* wnd);
// Where the window may draw: its rectangle inside every ancestor's client area and the screen.
CRect VisibleClip(const CWnd* wnd);
// Created and shown, with every ancestor up to its top-level window.
bool EffectivelyVisible(const CWnd* wnd);
CWnd* TopLevelOf(CWnd* wnd);

}
