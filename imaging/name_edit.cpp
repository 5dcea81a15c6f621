// SPDX-License-Identifier: MIT
// CNameEdit: the player's name edit, pale yellow on green, letting through only characters that fit a byte of the table.
#include "imaging/name_edit.h"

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

namespace {

// The Russian letters of Windows-1251: А to я, Ё and ё.
bool IsRussianLetter(UINT nChar)
{
    return (nChar >= 0x0410 && nChar <= 0x044F) || nChar == 0x0401 || nChar == 0x0451;
}

}

// Names are stored one byte per character: codes up to 128 and the Russian letters, which the table keeps as
// their Windows-1251 bytes, go through (backspace and the other control codes too); anything else is dropped.
void CNameEdit::OnChar(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    if (nChar <= 128 || IsRussianLetter(nChar))
        Default();
}
