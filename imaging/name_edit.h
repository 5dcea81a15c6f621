// SPDX-License-Identifier: MIT
// CNameEdit: the name edit of the new-record dialog, pale yellow on green, taking only codes up to 128 and the letters
// of Windows-1251.
#pragma once

#include "platform/windows/edit.h"
#include "platform/windows/gdi_wrappers.h"

class CNameEdit : public CEdit {
public:
    CNameEdit();
    ~CNameEdit() override;

    CBrush m_brBack;
    COLORREF m_crBack = 0;
    COLORREF m_crText = 0;

protected:
    HBRUSH CtlColor(HDC hDC, UINT nCtlColor);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);

    DECLARE_MESSAGE_MAP()
};
