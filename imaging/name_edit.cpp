// SPDX-License-Identifier: MIT
// CNameEdit: the player's name edit, pale yellow on green, letting through only characters that fit a byte of the
// table.
#include "imaging/name_edit.h"

#include "platform/base/cp1251.h"

BEGIN_MESSAGE_MAP(CNameEdit, CEdit)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_CHAR()
END_MESSAGE_MAP()

CNameEdit::CNameEdit()
{
    m_crText = RGB(255, 255, 206);
    m_crBack = RGB(50, 183, 118);
    m_brBack.CreateSolidBrush(m_crBack);
}

CNameEdit::~CNameEdit()
{
    m_brBack.DeleteObject();
}

HBRUSH CNameEdit::CtlColor(HDC hDC, UINT /*nCtlColor*/)
{
    SetTextColor(hDC, m_crText);
    SetBkColor(hDC, m_crBack);
    return m_brBack;
}

// Names are stored one byte per character: codes up to 128 and the letters of Windows-1251 (Russian, Ukrainian,
// Belarusian, Serbian, Macedonian, and №), which the table keeps as their bytes, go through (backspace and the
// other control codes too); anything else is dropped.
void CNameEdit::OnChar(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    if (nChar <= 128 || (nChar <= 0xFFFF && platform::IsCp1251Letter(static_cast<char16_t>(nChar))))
        Default();
}
