// SPDX-License-Identifier: MIT
// CCommandBar: the bar in the bottom band with the menu bar's drop-down buttons and the toolbar's buttons.
#pragma once

#include "platform/windows/gdi_wrappers.h"
#include "platform/windows/wnd.h"

#include <memory>
#include <vector>

namespace platform {
class CommandBarMenu;
}

// The bar is always drawn in the command-bar band whatever alignment is asked for: the device's shell puts it there.
constexpr DWORD CBRS_ALIGN_TOP = 0x00001000;

class CCommandBar : public CWnd {
public:
    CCommandBar();
    ~CCommandBar() override;

    // A window owned by `parent` covering the band y 294..319; WS_VISIBLE shows it. Commands go to `parent`.
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, UINT id = 59392);
    // Adds one drop-down button per popup of the menu-bar description `menuBarId`, captioned by its strings.
    BOOL InsertMenuBar(UINT menuBarId);
    // Adds the toolbar's buttons after everything already on the bar.
    BOOL LoadToolBar(UINT toolbarId);
    // Removes every button; an open drop-down closes first.
    BOOL ResetCommandBar();

    // What the bar shows, for the layer's tests and the drivers.
    int GetButtonCount() const { return static_cast<int>(m_buttons.size()); }
    CRect GetButtonRect(int index) const;  // in screen coordinates
    bool IsDropDownOpen() const;

    // Closes an open drop-down (before a modal window opens, when the bar is emptied, on an outside tap).
    void CloseDropDown();
    // The item highlighted in the open drop-down, or -1.
    int GetHighlightedItem() const;
    // Whether a button of the bar sends `command` (the toolbar's hint button, say).
    bool HasButton(UINT command) const;

    // Keys meant for the owner while it is the topmost window: F10 or a tap of Alt opens the first drop-down;
    // while one is open, Left and Right go to the neighbouring drop-down, Up and Down move the highlight,
    // Return chooses, Escape, F10 and Alt close, and every other key is kept from the owner. True: taken.
    bool PreviewKey(UINT vk);

    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnDestroy();

protected:
    DECLARE_MESSAGE_MAP()

private:
    struct Button {
        enum class Kind { DropDown, Tool } kind = Kind::DropDown;
        CString caption;
        UINT menu = 0;
        int popup = 0;
        UINT command = 0;
        int image = 0;  // index into the toolbar bitmap
        CRect rect;     // client coordinates
    };

    void Append(Button button, int width);
    int HitButton(CPoint point) const;
    void OpenDropDown(int index, bool highlightFirst = false);
    // The next drop-down button from `index` in direction `step`, round the ends; -1 when there is none.
    int NextDropDown(int index, int step) const;
    CWnd* CommandTarget() const;

    std::vector<Button> m_buttons;
    CBitmap m_bmpToolbarImages;
    int m_nPressed = -1;  // a tool button under the stylus
    int m_nOpen = -1;     // the button whose drop-down is open
    std::unique_ptr<platform::CommandBarMenu> m_menu;
    int m_nModalToken = 0;
    int m_nKeyToken = 0;
    CWnd* m_pOwner = nullptr;
};
