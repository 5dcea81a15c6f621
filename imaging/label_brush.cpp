// SPDX-License-Identifier: MIT
// Label brushes cut from a dialog's backdrop, the backdrop paint and the colour answer of the backdrop dialogs.
#include "imaging/label_brush.h"

#include "platform/windows/gdi_wrappers.h"
#include "platform/windows/wnd.h"

HBRUSH MakeLabelBrush(CWnd* pDialog, int nID, HBITMAP hBackdrop)
{
    CWnd* pControl = pDialog->GetDlgItem(nID);
    if (pControl == nullptr)
        return HBRUSH();

    // The backdrop is painted at the client origin, so client coordinates are backdrop coordinates.
    CRect rect;
    pControl->GetWindowRect(&rect);
    CPoint topLeft = rect.TopLeft();
    CPoint bottomRight = rect.BottomRight();
    pDialog->ScreenToClient(&topLeft);
    pDialog->ScreenToClient(&bottomRight);
    const int width = bottomRight.x - topLeft.x;
    const int height = bottomRight.y - topLeft.y;

    HDC hDlgDC = pDialog->GetDC();
    HDC hSrcDC = CreateCompatibleDC(hDlgDC);
    HDC hDstDC = CreateCompatibleDC(hDlgDC);
    HBITMAP hPattern = CreateCompatibleBitmap(hDlgDC, width, height);

    HGDIOBJ hOldSrc = SelectObject(hSrcDC, hBackdrop);
    HGDIOBJ hOldDst = SelectObject(hDstDC, hPattern);
    BitBlt(hDstDC, 0, 0, width, height, hSrcDC, topLeft.x, topLeft.y, SRCCOPY);
    SelectObject(hDstDC, hOldDst);
    SelectObject(hSrcDC, hOldSrc);

    // The brush keeps its own copy of the pattern, so the intermediate bitmap goes at once.
    HBRUSH hBrush = CreatePatternBrush(hPattern);
    DeleteObject(hPattern);
    DeleteDC(hDstDC);
    DeleteDC(hSrcDC);
    pDialog->ReleaseDC(hDlgDC);
    return hBrush;
}

void PaintBackdrop(CWnd* pDialog, HBITMAP hBackdrop)
{
    CPaintDC dc(pDialog);
    if (!hBackdrop)
        return;
    HDC hMemDC = CreateCompatibleDC(dc);
    HGDIOBJ hOld = SelectObject(hMemDC, hBackdrop);
    BITMAP bm;
    GetObject(hBackdrop, &bm);
    BitBlt(dc, 0, 0, bm.bmWidth, bm.bmHeight, hMemDC, 0, 0, SRCCOPY);
    SelectObject(hMemDC, hOld);
    DeleteDC(hMemDC);
}

HBRUSH AnswerLabelColor(HDC hDC, COLORREF crText, HBRUSH hBrush)
{
    SetBkMode(hDC, TRANSPARENT);
    SetTextColor(hDC, crText);
    return hBrush;
}
