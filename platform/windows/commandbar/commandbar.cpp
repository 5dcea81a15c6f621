// SPDX-License-Identifier: MIT
// Lays out and draws the command bar's buttons, opens their drop-downs and sends the chosen commands to the owner.
#include "platform/windows/commandbar/commandbar.h"

#include "platform/windows/commandbar/bar_look.h"
#include "platform/windows/commandbar/dropdown_menu.h"
#include "platform/windows/commandbar/menu_resources.h"
#include "platform/system/language.h"
#include "platform/windows/gdi_wrappers.h"
#include "platform/windows/keyboard.h"
#include "platform/windows/window_system.h"

#include "platform/graphics/gdi_objects.h"
#include "platform/windows/bitmap_resource.h"

namespace {
// Keeps a row of buttons, each placed to the right of the one before, and turns taps and keys into
// WM_COMMAND messages posted to the owner. A tool button posts its command when the stylus is
// lifted; a drop-down button opens the shared menu object, which reports back through three
// callbacks made in OpenDropDown. m_nOpen and m_nPressed are indices into m_buttons, with -1 for
// none, so they must be reset whenever the buttons are removed. Create has to succeed before
// InsertMenuBar or LoadToolBar will add anything.
constexpr int kBarHeight = platform::kScreenHeight - platform::kCommandBarTop;
constexpr int kMenuButtonPadding = 12;
constexpr int kToolButtonWidth = 24;
}

BEGIN_MESSAGE_MAP(CCommandBar, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CCommandBar::CCommandBar() = default;

CCommandBar::~CCommandBar()
{
    // Closing runs the menu's closed callback, which uses this bar, so it comes first, while the
    // members are still alive. The two listeners below hold `this` as well and must not outlive
    // it.
    CloseDropDown();
    if (m_nModalToken)
        platform::RemoveModalStartListener(m_nModalToken);
    if (m_nKeyToken)
        platform::RemoveKeyPreview(m_nKeyToken);
    m_bmpToolbarImages.DeleteObject();
    DestroyWindow();
}

BOOL CCommandBar::Create(CWnd* parent, DWORD style, UINT id)
{
    if (GetSafeHwnd())
        return FALSE;
    CRect band(0, platform::kCommandBarTop, platform::kScreenWidth, platform::kScreenHeight);
    // Only WS_VISIBLE is taken from the caller's style. The bar is a popup, not a child, so the
    // band is given in screen coordinates.
    if (!CreateEx(WS_POPUP | (style & WS_VISIBLE), CString(), band, parent, id))
        return FALSE;
    m_pOwner = parent;
    if (!m_nModalToken)
        m_nModalToken = platform::AddModalStartListener([this] {
            CloseDropDown();
            // The modal window takes the stylus-up of a pressed button: show it released.
            if (m_nPressed >= 0) {
                m_nPressed = -1;
                Invalidate();
            }
        });
    // A token of 0 means not registered, which keeps the bar to one listener of each kind. Keys
    // aimed at a window other than the owner pass by untouched.
    if (!m_nKeyToken)
        m_nKeyToken
            = platform::AddKeyPreview([this](CWnd* target, UINT vk) { return target == m_pOwner && PreviewKey(vk); });
    return TRUE;
}

CWnd* CCommandBar::CommandTarget() const
{
    return m_pOwner;
}

void CCommandBar::Append(Button button, int width)
{
    // The last button's right edge is the new one's left: a first button 52 wide covers 0 to 52,
    // and a tool button after it covers 52 to 76.
    int left = m_buttons.empty() ? 0 : m_buttons.back().rect.right;
    button.rect = CRect(left, 0, left + width, kBarHeight);
    m_buttons.push_back(std::move(button));
    Invalidate();
}

BOOL CCommandBar::InsertMenuBar(UINT menuBarId)
{
    const platform::menus::MenuBar* bar = platform::menus::FindMenuBar(menuBarId);
    const platform::menus::Menu* menu = bar ? platform::menus::FindMenu(bar->menu) : nullptr;
    if (!GetSafeHwnd() || !menu)
        return FALSE;
    for (const auto& b : bar->buttons) {
        // OpenDropDown indexes the popups without a check of its own, so an index out of range
        // must be stopped here.
        if (b.popup < 0 || b.popup >= static_cast<int>(menu->popups.size()))
            continue;
        // The description's own caption string wins; the popup's text stands in when there is no
        // such string.
        const char16_t* caption = platform::menus::FindResourceString(b.captionString);
        Button button;
        button.kind = Button::Kind::DropDown;
        button.caption = platform::system::TranslateText(
            caption ? CString(caption) : CString(menu->popups[static_cast<size_t>(b.popup)].text));
        // The button keeps the menu's id and popup index, not a pointer; OpenDropDown looks the
        // menu up again.
        button.menu = menu->id;
        button.popup = b.popup;
        button.command = b.command;
        Append(button, platform::commandbar::TextWidth(button.caption) + kMenuButtonPadding);
    }
    return TRUE;
}

BOOL CCommandBar::LoadToolBar(UINT toolbarId)
{
    const platform::menus::Toolbar* toolbar = platform::menus::FindToolbar(toolbarId);
    if (!GetSafeHwnd() || !toolbar)
        return FALSE;
    // One image strip per bar: a second toolbar replaces the images of the first.
    HBITMAP images = LoadBitmapResource(toolbar->bitmap);
    // The images are loaded before any button is added, so a failure leaves the bar as it was.
    if (!images)
        return FALSE;
    m_bmpToolbarImages.Attach(images);
    int image = 0;
    for (UINT command : toolbar->commands) {
        Button button;
        button.kind = Button::Kind::Tool;
        button.command = command;
        button.image = image++;
        Append(button, kToolButtonWidth);
    }
    return TRUE;
}

BOOL CCommandBar::ResetCommandBar()
{
    // The closed callback sets m_nOpen back to -1, so no index into the cleared list is left
    // behind.
    CloseDropDown();
    m_buttons.clear();
    m_nPressed = -1;
    m_bmpToolbarImages.DeleteObject();
    if (GetSafeHwnd())
        Invalidate();
    return TRUE;
}

CRect CCommandBar::GetButtonRect(int index) const
{
    if (index < 0 || index >= GetButtonCount())
        return CRect();
    CRect r = m_buttons[static_cast<size_t>(index)].rect;
    ClientToScreen(&r);
    return r;
}

bool CCommandBar::IsDropDownOpen() const
{
    return m_menu && m_menu->IsOpen();
}

void CCommandBar::CloseDropDown()
{
    if (m_menu)
        m_menu->Close();
}

int CCommandBar::GetHighlightedItem() const
{
    return IsDropDownOpen() ? m_menu->Highlighted() : -1;
}

bool CCommandBar::HasButton(UINT command) const
{
    for (const Button& b : m_buttons)
        if (b.command == command)
            return true;
    return false;
}

int CCommandBar::NextDropDown(int index, int step) const
{
    const int count = GetButtonCount();
    for (int tried = 0, i = index; tried < count; ++tried) {
        // Adding count keeps the remainder from going negative: with 3 buttons, -1 from index 0
        // gives 2, and +1 from -1 gives 0. The starting button is tried last, so a lone drop-down
        // finds itself. An empty bar never gets here, which avoids dividing by zero.
        i = ((i + step) % count + count) % count;
        if (m_buttons[static_cast<size_t>(i)].kind == Button::Kind::DropDown)
            return i;
    }
    return -1;
}

bool CCommandBar::PreviewKey(UINT vk)
{
    if (!GetSafeHwnd() || !IsWindowVisible())
        return false;
    if (!IsDropDownOpen()) {
        if (vk != VK_F10 && vk != VK_MENU)
            return false;
        if (int first = NextDropDown(-1, 1); first >= 0)
            OpenDropDown(first, true);
        // The key counts as taken even when the bar has no drop-down to open.
        return true;
    }
    switch (vk) {
    case VK_LEFT:
    case VK_RIGHT:
        // A lone drop-down is its own neighbour; the last test leaves it open instead of reopening
        // it.
        if (int next = NextDropDown(m_nOpen, vk == VK_LEFT ? -1 : 1); next >= 0 && next != m_nOpen)
            OpenDropDown(next, true);
        break;
    case VK_UP: m_menu->MoveHighlight(-1); break;
    case VK_DOWN: m_menu->MoveHighlight(1); break;
    case VK_RETURN: m_menu->ChooseHighlighted(); break;
    case VK_ESCAPE:
    case VK_F10:
    case VK_MENU: CloseDropDown(); break;
    default: break;
    }
    return true;
}

int CCommandBar::HitButton(CPoint point) const
{
    for (int i = 0; i < GetButtonCount(); ++i)
        if (m_buttons[static_cast<size_t>(i)].rect.PtInRect(point))
            return i;
    return -1;
}

void CCommandBar::OpenDropDown(int index, bool highlightFirst)
{
    // The old menu's closed callback sets m_nOpen to -1, so this must run before the new index is
    // stored below.
    CloseDropDown();
    const Button& button = m_buttons[static_cast<size_t>(index)];
    const platform::menus::Menu* menu = platform::menus::FindMenu(button.menu);
    if (!menu)
        return;
    // One menu object for the bar's life: a switch reopens it from inside its own handler.
    if (!m_menu)
        m_menu = std::make_unique<platform::CommandBarMenu>();
    auto chosen = [this](UINT command) {
        if (CWnd* target = CommandTarget(); target && target->GetSafeHwnd())
            target->PostMessage(WM_COMMAND, command);
    };
    // Runs on every way of closing, including while the bar is being torn down, hence the window
    // check before repainting.
    auto closed = [this] {
        m_nOpen = -1;
        if (GetSafeHwnd())
            Invalidate();
    };
    // While a menu is open, the stylus or the pointer on another menu's title opens that one, as on a desktop.
    auto switchTo = [this](CPoint screenPoint) {
        ScreenToClient(&screenPoint);
        const int other = HitButton(screenPoint);
        // False hands the point back to the menu, which then treats it as an ordinary tap or move.
        if (other < 0 || other == m_nOpen || m_buttons[static_cast<size_t>(other)].kind != Button::Kind::DropDown)
            return false;
        OpenDropDown(other);
        return true;
    };
    // The menu is owned by the bar's owner, like the bar, so it takes input whenever the bar does.
    if (m_menu->Open(m_pOwner, menu->popups[static_cast<size_t>(button.popup)], GetButtonRect(index), chosen, closed,
                     switchTo)) {
        // Set only once the menu is really open; after a failed Open it stays -1 and no title is
        // drawn highlighted.
        m_nOpen = index;
        if (highlightFirst)
            m_menu->MoveHighlight(1);
        Invalidate();
    }
}

void CCommandBar::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    platform::commandbar::FillSolid(dc, client, platform::commandbar::kBarGrey);
    for (int i = 0; i < GetButtonCount(); ++i) {
        const Button& b = m_buttons[static_cast<size_t>(i)];
        bool down = i == m_nOpen || i == m_nPressed;
        if (down)
            platform::commandbar::FillSolid(dc, b.rect, platform::commandbar::kHighlight);
        if (b.kind == Button::Kind::DropDown) {
            platform::commandbar::DrawLabel(
                dc, b.caption, b.rect, down ? platform::commandbar::kHighlightText : platform::commandbar::kText, true);
        } else if (m_bmpToolbarImages.GetSafeHandle()) {
            platform::MemoryDC mem(dc);
            HGDIOBJ old = mem.SelectObject(m_bmpToolbarImages.GetSafeHandle());
            // Each image is a 16 by 16 cell, centred in its button: in a width of 24 it starts 4
            // pixels in. The strip holds the cells side by side, so image 2 is copied from x 32.
            int x = b.rect.left + (b.rect.Width() - 16) / 2;
            int y = b.rect.top + (b.rect.Height() - 16) / 2;
            BitBlt(dc, x, y, 16, 16, mem, b.image * 16, 0, SRCCOPY);
            mem.SelectObject(old);
        }
    }
}

void CCommandBar::OnLButtonDown(UINT, CPoint point)
{
    int index = HitButton(point);
    if (index < 0)
        return;
    // A drop-down opens on the down; a tool button waits for the up, so that sliding off it can
    // cancel.
    if (m_buttons[static_cast<size_t>(index)].kind == Button::Kind::DropDown) {
        OpenDropDown(index);
    } else {
        m_nPressed = index;
        Invalidate();
    }
}

void CCommandBar::OnLButtonUp(UINT, CPoint point)
{
    if (m_nPressed < 0)
        return;
    // The index is copied and cleared first, so the button is drawn released whether or not the up
    // lands on it.
    int pressed = m_nPressed;
    m_nPressed = -1;
    Invalidate();
    if (HitButton(point) == pressed) {
        if (CWnd* target = CommandTarget(); target && target->GetSafeHwnd())
            target->PostMessage(WM_COMMAND, m_buttons[static_cast<size_t>(pressed)].command);
    }
}

void CCommandBar::OnDestroy()
{
    CloseDropDown();
    if (m_nModalToken) {
        platform::RemoveModalStartListener(m_nModalToken);
        // Zeroing the token lets a later Create register again and keeps the destructor from
        // removing it twice.
        m_nModalToken = 0;
    }
    if (m_nKeyToken) {
        platform::RemoveKeyPreview(m_nKeyToken);
        m_nKeyToken = 0;
    }
    CWnd::OnDestroy();
}
