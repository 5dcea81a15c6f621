// SPDX-License-Identifier: MIT
// The rules dialog: decodes "howto.gif" on every showing and draws it unscaled at the client's top-left.
#include "dialogs/rules_dlg.h"

#include "platform/system/language.h"
#include "store/program_dir.h"

BEGIN_MESSAGE_MAP(CRulesDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CRulesDlg::CRulesDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CRulesDlg::~CRulesDlg() = default;

void CRulesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

BOOL CRulesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    // A missing picture leaves the client area empty; nothing is reported.
    m_backdrop.LoadPicture(platform::system::LanguageFile(ProgramDir(), u"howto.gif"));
    return TRUE;
}

void CRulesDlg::OnPaint()
{
    CPaintDC dc(this);
    HDC hDC = GetDC();
    m_backdrop.Picture().Draw(hDC, 0, 0, -1, -1);
    ReleaseDC(hDC);
}

// A tap on the rules does nothing.
void CRulesDlg::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/) {}

void CRulesDlg::OnDestroy()
{
    CDialog::OnDestroy();
    m_backdrop.Release();
}
