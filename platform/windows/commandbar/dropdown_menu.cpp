// SPDX-License-Identifier: MIT
// Opens a command-bar drop-down above its button, highlights the item under the stylus, the pointer or the keys, and
// reports the choice.
#include "platform/windows/commandbar/dropdown_menu.h"

#include "platform/windows/commandbar/bar_look.h"
#include "platform/system/language.h"
#include "platform/windows/gdi_wrappers.h"
#include "platform/windows/window_system.h"

#include <algorithm>

namespace platform {

namespace {
// Shows one popup's items in a bordered window above its anchor and holds the stylus capture until
// it closes. Open resets the state and stores the callbacks; taps, moves and keys then change
// m_nHighlight, and Choose or Close ends the session. Since the capture also brings in points
// outside the window, the handlers test against the client area before they treat a point as an
// item. Switching to another title reopens this same object from inside its own handler, so
// nothing may rely on the old state afterwards.
constexpr int kTextIndent = 8;
}

BEGIN_MESSAGE_MAP(CommandBarMenu, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

BOOL CommandBarMenu::Open(CWnd* owner, const menus::MenuPopup& popup, const CRect& anchor, Chosen chosen, Closed closed,
                          SwitchTo switchTo)
{
    Close();
    // Only the address is kept, so the popup must stay valid for as long as the menu uses it.
    m_popup = &popup;
    m_chosen = std::move(chosen);
    m_closed = std::move(closed);
    m_switchTo = std::move(switchTo);
    m_nHighlight = -1;
    m_bSawDown = false;
    m_bOutside = false;

    int textWidth = 0;
    int height = 0;
    for (const auto& item : popup.items) {
        if (item.IsSeparator()) {
            height += kMenuSeparatorHeight;
        } else {
            textWidth = std::max(textWidth, commandbar::TextWidth(platform::system::TranslateText(CString(item.text))));
            height += kMenuItemHeight;
        }
    }
    // The 1-pixel border is inside the window rectangle.
    int width = std::min(kScreenWidth, std::max(anchor.Width(), textWidth + 2 * kTextIndent + 2));
    height = std::min(kCommandBarTop, height + 2);
    // The width inside the border, used for the item rows. A text 60 wide gives 60 + 16 + 2 = 78
    // outside and 76 here, unless the anchor is wider.
    m_nWidth = width - 2;
    int left = std::clamp(anchor.left, 0, kScreenWidth - width);
    // The menu's bottom edge meets the anchor's top edge, unless that would put its top above the
    // screen.
    int top = std::max(0, anchor.top - height);
    if (!CreateEx(WS_POPUP | WS_VISIBLE | WS_BORDER, CString(), CRect(left, top, left + width, top + height), owner))
        return FALSE;
    // Every stylus event comes here while the menu is open, so a tap anywhere else closes it and goes no further.
    SetCapture();
    return TRUE;
}

void CommandBarMenu::Close()
{
    if (!IsOpen())
        return;
    if (GetCapture() == this)
        ReleaseCapture();
    DestroyWindow();
    m_nHighlight = -1;
    // The callback is moved out and the member emptied before the call, so it runs once per
    // opening and a callback that reopens the menu does not lose the new one.
    if (auto closed = std::move(m_closed)) {
        m_closed = nullptr;
        closed();
    }
}

CRect CommandBarMenu::ItemRect(int index) const
{
    int top = 0;
    for (int i = 0; m_popup && i < static_cast<int>(m_popup->items.size()); ++i) {
        int h = m_popup->items[static_cast<size_t>(i)].IsSeparator() ? kMenuSeparatorHeight : kMenuItemHeight;
        if (i == index)
            return CRect(0, top, m_nWidth, top + h);
        top += h;
    }
    return CRect();
}

int CommandBarMenu::HitItem(CPoint point) const
{
    for (int i = 0; m_popup && i < static_cast<int>(m_popup->items.size()); ++i)
        if (ItemRect(i).PtInRect(point))
            return i;
    return -1;
}

void CommandBarMenu::OnPaint()
{
    CPaintDC dc(this);
    if (!m_popup)
        return;
    CRect client;
    GetClientRect(&client);
    commandbar::FillSolid(dc, client, RGB(255, 255, 255));
    for (int i = 0; i < static_cast<int>(m_popup->items.size()); ++i) {
        const auto& item = m_popup->items[static_cast<size_t>(i)];
        CRect r = ItemRect(i);
        if (item.IsSeparator()) {
            int mid = r.top + kMenuSeparatorHeight / 2;
            commandbar::FillSolid(dc, CRect(r.left + 2, mid, r.right - 2, mid + 1), commandbar::kSeparator);
            continue;
        }
        bool pressed = i == m_nHighlight;
        if (pressed)
            commandbar::FillSolid(dc, r, commandbar::kHighlight);
        CRect text(r.left + kTextIndent, r.top, r.right - 2, r.bottom);
        commandbar::DrawLabel(dc, platform::system::TranslateText(CString(item.text)), text,
                              pressed ? commandbar::kHighlightText : commandbar::kText, false);
    }
}

int CommandBarMenu::ChoosableAt(CPoint point) const
{
    CRect client;
    GetClientRect(&client);
    // Open may cap the height, and rows past the cap still have rectangles; this test keeps them
    // from being chosen.
    if (!client.PtInRect(point))
        return -1;
    int item = HitItem(point);
    return item >= 0 && !m_popup->items[static_cast<size_t>(item)].IsSeparator() ? item : -1;
}

void CommandBarMenu::SetHighlight(int item)
{
    if (item == m_nHighlight)
        return;
    // Only a real change repaints, as moves within one item arrive in numbers.
    m_nHighlight = item;
    Invalidate();
}

bool CommandBarMenu::SwitchedAt(CPoint point)
{
    CRect client;
    GetClientRect(&client);
    if (client.PtInRect(point) || !m_switchTo)
        return false;
    ClientToScreen(&point);
    // A copy: switching reopens this menu, which replaces the member while the call runs.
    SwitchTo switchTo = m_switchTo;
    return switchTo(point);
}

void CommandBarMenu::MoveHighlight(int step)
{
    const int count = m_popup ? static_cast<int>(m_popup->items.size()) : 0;
    int item = m_nHighlight;
    for (int tried = 0; tried < count; ++tried) {
        // With nothing highlighted, a step down starts at the first item and a step up at the
        // last. Otherwise it wraps: with 4 items, -1 from item 0 gives 3. Separators are passed
        // over, and a menu of separators alone ends the loop with the highlight unchanged.
        item = item < 0 ? (step > 0 ? 0 : count - 1) : (item + step + count) % count;
        if (!m_popup->items[static_cast<size_t>(item)].IsSeparator()) {
            SetHighlight(item);
            return;
        }
    }
}

bool CommandBarMenu::ChooseHighlighted()
{
    if (!IsOpen() || m_nHighlight < 0)
        return false;
    Choose(m_nHighlight);
    return true;
}

void CommandBarMenu::Choose(int item)
{
    UINT command = m_popup->items[static_cast<size_t>(item)].command;
    // The command and its callback are taken out before Close, whose closed callback could reopen
    // the menu and replace them. The choice is reported last, when the menu is already gone.
    Chosen chosen = std::move(m_chosen);
    m_chosen = nullptr;
    Close();
    if (chosen)
        chosen(command);
}

void CommandBarMenu::OnLButtonDown(UINT, CPoint point)
{
    if (SwitchedAt(point))
        return;  // the reopened menu ignores this tap's up, as after any opening tap
    m_bSawDown = true;
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point)) {
        // Gone at once, but the capture stays until the up so that the up cannot reach what lies below.
        m_bOutside = true;
        ShowWindow(SW_HIDE);
        return;
    }
    m_nHighlight = ChoosableAt(point);
    Invalidate();
}

void CommandBarMenu::OnLButtonUp(UINT, CPoint point)
{
    if (!m_bSawDown)
        return;  // the tap that opened the menu
    if (m_bOutside) {
        Close();
        return;
    }
    int item = HitItem(point);
    int pressed = m_nHighlight;
    // The highlight follows moves, so this is the item last moved over, not the one first touched:
    // down on item 1, a slide to item 3 and an up there choose item 3. An up on a separator or
    // outside the items clears the highlight and leaves the menu open.
    if (item < 0 || item != pressed) {
        m_nHighlight = -1;
        Invalidate();
        return;
    }
    Choose(item);
}

void CommandBarMenu::OnMouseMove(UINT, CPoint point)
{
    // After a tap outside, the menu is hidden and waits only for the up, so moves must not
    // highlight or switch.
    if (m_bOutside || SwitchedAt(point))
        return;
    SetHighlight(ChoosableAt(point));
}

}
