// SPDX-License-Identifier: MIT
// CBackdrop: decodes a dialog's picture, copies it for painting, cuts the label brushes and frees them all together.
#include "imaging/backdrop.h"

#include "imaging/label_brush.h"

CBackdrop::~CBackdrop()
{
    Release();
}

void CBackdrop::LoadPicture(const CString& strPath)
{
    Release();
    HDC hScreenDC = CreateCompatibleDC(HDC());
    (void)m_picture.Load(hScreenDC, strPath);
    DeleteDC(hScreenDC);
}

void CBackdrop::Load(CWnd* pDialog, const CString& strPath, std::span<const int> labels)
{
    // This also releases the previous bitmap and brushes, so m_labels is empty before it is filled
    // below.
    LoadPicture(strPath);
    m_hBackdrop = m_picture.CopyBitmap();
    if (!m_hBackdrop)
        return;
    m_labels.reserve(labels.size());
    // A control the dialog lacks still gets an entry, with a null brush, so LabelBrush answers
    // none for it.
    for (int nID : labels)
        m_labels.push_back({ nID, MakeLabelBrush(pDialog, nID, m_hBackdrop) });
}

HBRUSH CBackdrop::LabelBrush(int nID) const
{
    for (const Label& label : m_labels)
        if (label.id == nID)
            return label.brush;
    return HBRUSH();
}

void CBackdrop::Paint(CWnd* pDialog) const
{
    PaintBackdrop(pDialog, m_hBackdrop);
}

HBRUSH CBackdrop::AnswerColor(HDC hDC, COLORREF crText, int nID) const
{
    return AnswerLabelColor(hDC, crText, LabelBrush(nID));
}

void CBackdrop::Release()
{
    // Resetting the handle and emptying the list keep a repeated call, such as the destructor's
    // after a dialog's OnDestroy, from deleting the same objects twice.
    DeleteObject(m_hBackdrop);
    m_hBackdrop = HBITMAP();
    for (const Label& label : m_labels)
        DeleteObject(label.brush);
    m_labels.clear();
    m_picture.Release();
}
