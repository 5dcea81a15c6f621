// SPDX-License-Identifier: MIT
// CLinkStatic: blue text on white for the about dialog's web and e-mail lines.
#include "imaging/link_static.h"

BEGIN_MESSAGE_MAP(CLinkStatic, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CLinkStatic::CLinkStatic()
{
    m_crText = RGB(0, 0, 255);
    m_crBack = RGB(255, 255, 255);
    m_brBack.CreateSolidBrush(m_crBack);
}

CLinkStatic::~CLinkStatic()
{
    m_brBack.DeleteObject();
}

// The parent gives this control no brush, so its colour request comes back here.
HBRUSH CLinkStatic::CtlColor(HDC hDC, UINT /*nCtlColor*/)
{
    SetTextColor(hDC, m_crText);
    SetBkColor(hDC, m_crBack);
    return m_brBack;
}
