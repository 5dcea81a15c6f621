// SPDX-License-Identifier: MIT
// CCellCursor: the keyboard's cursor on the board, a 2-pixel frame above the cells and below the labels.
#pragma once

#include "platform/windows/afxwin.h"

class CCellCursor {
public:
    // Bright lime: far from every tile's colours, bevels and the dark board behind them.
    static constexpr COLORREF kColor = RGB(128, 255, 0);
    static constexpr int kThickness = 2;

    // Made hidden; every child of `parent` created after it lies below it, so create it before the views.
    BOOL Create(CWnd* parent);
    // Frames `cell`, whose 30x30 home rectangle is `rect` in the parent's client coordinates.
    void ShowAt(int cell, const CRect& rect);
    void Hide();
    bool IsShown() const { return m_nCell != -1; }
    int Cell() const { return m_nCell; }  // -1 while hidden

private:
    // One side of the frame: a solid strip that lets taps through to the board under it.
    class CSide : public CWnd {
    protected:
        void EraseBackground(HDC dc) override;
        bool TakesStylusInput() const override { return false; }
    };

    CSide m_wndSide[4];
    int m_nCell = -1;
};
