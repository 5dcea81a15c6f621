// SPDX-License-Identifier: MIT
// The keyboard's cell cursor: four strips framing a cell, shown only once a key asked for it.
#include "screen/cell_cursor.h"

// Four thin child windows are laid along a cell's edges; m_nCell holds the framed cell and doubles
// as the shown flag, so ShowAt and Hide change it together with the windows.
void CCellCursor::CSide::EraseBackground(HDC dc)
{
    CRect client;
    GetClientRect(&client);
    CBrush brush(kColor);
    FillRect(dc, &client, brush);
}

BOOL CCellCursor::Create(CWnd* parent)
{
    for (CSide& side : m_wndSide)
        if (!side.CreateEx(WS_CHILD, CString(), CRect(0, 0, kThickness, kThickness), parent))
            return FALSE;
    return TRUE;
}

void CCellCursor::ShowAt(int cell, const CRect& rect)
{
    const int t = kThickness;
    // The top and bottom strips take the full width and the side strips fit between them, so no
    // corner is covered twice: a 30x30 cell gets two 30x2 and two 2x26 strips.
    const CRect sides[4] = {
        CRect(rect.left, rect.top, rect.right, rect.top + t),
        CRect(rect.left, rect.bottom - t, rect.right, rect.bottom),
        CRect(rect.left, rect.top + t, rect.left + t, rect.bottom - t),
        CRect(rect.right - t, rect.top + t, rect.right, rect.bottom - t),
    };
    for (int i = 0; i < 4; ++i) {
        m_wndSide[i].MoveWindow(sides[i], TRUE);
        m_wndSide[i].ShowWindow(SW_SHOW);
    }
    m_nCell = cell;
}

void CCellCursor::Hide()
{
    if (m_nCell == -1)
        return;
    for (CSide& side : m_wndSide)
        side.ShowWindow(SW_HIDE);
    m_nCell = -1;
}
