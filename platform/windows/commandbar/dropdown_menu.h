// The drop-down menu of a command-bar button: opens upwards, sends its item's command, closes on a tap outside.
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

    // Opens above `anchor` (a button's screen rectangle) inside the screen, owned by `owner`.
    // `closed` runs once when the menu closes by a tap; `chosen` then gets the item's command, if one was tapped.
    BOOL Open(CWnd* owner, const menus::MenuPopup& popup, const CRect& anchor, Chosen chosen, Closed closed);
    // Closes without choosing anything (safe when it is not open).
    void Close();
    bool IsOpen() const { return GetSafeHwnd() != nullptr; }

    // Item rectangles in client coordinates; separators included.
    CRect ItemRect(int index) const;

    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);

protected:
    DECLARE_MESSAGE_MAP()

private:
    int HitItem(CPoint point) const;

    const menus::MenuPopup* m_popup = nullptr;
    Chosen m_chosen;
    Closed m_closed;
    int m_nWidth = 0;
    int m_nPressed = -1;
    bool m_bSawDown = false;   // the up of the tap that opened the menu is not a choice
    bool m_bOutside = false;   // the down fell outside: its up closes the menu
};

}
