// SPDX-License-Identifier: MIT
// CLinkStatic: a static control that paints itself blue on white, for the about dialog's address lines.
#pragma once

#include "platform/windows/gdi_wrappers.h"
#include "platform/windows/static.h"

class CLinkStatic : public CStatic {
public:
    CLinkStatic();
    ~CLinkStatic() override;

    CBrush m_brBack;
    COLORREF m_crBack = 0;
    COLORREF m_crText = 0;

protected:
    HBRUSH CtlColor(HDC hDC, UINT nCtlColor);

    DECLARE_MESSAGE_MAP()
};
