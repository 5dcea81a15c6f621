// SPDX-License-Identifier: MIT
// The drop-down menu of a command-bar button: opens upwards, sends its item's command, closes on a tap outside
// or gives way to the bar's other menu under the stylus or the pointer.
#pragma once

#include "platform/windows/commandbar/menu_resources.h"
#include "platform/windows/wnd.h"

#include <functional>

namespace platform {

constexpr int kMenuItemHeight = 20;
constexpr int kMenuSeparatorHeight = 6;

class CommandBarMenu : public CWnd {
public:
    using Chosen = std::function<void(UINT command)>;
    using Closed = std::function<void()>;
    // Asked with the screen point where the stylus goes down or the pointer moves outside the menu; true when
    // another menu opened there instead (this object then holds that menu, reopened), which uses the event up.
    using SwitchTo = std::function<bool(CPoint screenPoint)>;

    // Opens above `anchor` (a button's screen rectangle) inside the screen, owned by `owner`.
    // `closed` runs once when the menu closes by a tap; `chosen` then gets the item's command, if one was tapped.
    BOOL Open(CWnd* owner, const menus::MenuPopup& popup, const CRect& anchor, Chosen chosen, Closed closed,
              SwitchTo switchTo = nullptr);
    // Closes without choosing anything (safe when it is not open).
    void Close();
    bool IsOpen() const { return GetSafeHwnd() != nullptr; }

    // Item rectangles in client coordinates; separators included.
    CRect ItemRect(int index) const;

    // The highlighted item (never a separator), or -1; the stylus, the pointer and the keys all move it.
    int Highlighted() const { return m_nHighlight; }
    // Moves the highlight to the next (+1) or previous (-1) item, round the ends; from none to the first or last.
    void MoveHighlight(int step);
    // Closes and sends the highlighted item's command; false (and nothing happens) when none is highlighted.
    bool ChooseHighlighted();

    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);

protected:
    DECLARE_MESSAGE_MAP()

private:
    int HitItem(CPoint point) const;
    // The item under a client point if it can be chosen, else -1.
    int ChoosableAt(CPoint point) const;
    void SetHighlight(int item);
    // Offers a client point outside the menu to `m_switchTo`; true when the menu was replaced there.
    bool SwitchedAt(CPoint point);
    void Choose(int item);

    const menus::MenuPopup* m_popup = nullptr;
    Chosen m_chosen;
    Closed m_closed;
    SwitchTo m_switchTo;
    int m_nWidth = 0;
    int m_nHighlight = -1;
    bool m_bSawDown = false;  // the up of the tap that opened the menu is not a choice
    bool m_bOutside = false;  // the down fell outside: its up closes the menu
};

}
