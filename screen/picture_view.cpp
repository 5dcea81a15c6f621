// SPDX-License-Identifier: MIT
// The game screen's picture views: a picture static that owns the copy of the bitmap it shows.
#include "screen/picture_view.h"

#include "imaging/picture.h"
#include "res/resource.h"

CPictureView::~CPictureView()
{
    // The window goes first, so nothing paints a deleted bitmap.
    DestroyWindow();
    ReleaseCopy();
}

BOOL CPictureView::Create(const CRect& rect, CWnd* parent, bool visible)
{
    const DWORD style = WS_CHILD | SS_BITMAP | (visible ? WS_VISIBLE : 0);
    return CStatic::Create(u"my static", style, rect, parent, IDC_STATIC);
}

void CPictureView::MoveTo(int x, int y)
{
    MoveWindow(x, y, kSize, kSize, TRUE);
}

void CPictureView::Show()
{
    ShowWindow(SW_SHOW);
}

void CPictureView::Hide()
{
    ShowWindow(SW_HIDE);
}

void CPictureView::SetPicture(CPicture& picture)
{
    const HBITMAP copy = picture.CopyBitmap();
    SetBitmap(copy);
    ReleaseCopy();
    m_hCopy = copy;
    // The same size of bitmap may land in the same place: the new pixels must still show.
    Invalidate(FALSE);
}

void CPictureView::ReleaseCopy()
{
    if (m_hCopy) {
        DeleteObject(m_hCopy);
        m_hCopy = HBITMAP();
    }
}
