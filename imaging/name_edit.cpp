// CNameEdit: the player's name edit, pale yellow on green, letting through only codes that fit a byte of the table.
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

// Names are stored one byte per character, so anything above 128 is dropped; backspace and the other control
// codes go through.
void CNameEdit::OnChar(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    if (nChar <= 128)
        Default();
}
