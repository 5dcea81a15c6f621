// SPDX-License-Identifier: MIT
// The game-over dialog: places itself at (30, 50), 180 by 180, and shows the final score on "gameover.gif".
#include "dialogs/game_over_dlg.h"

#include "platform/system/language.h"
#include "store/program_dir.h"

namespace {

constexpr COLORREF kTextColor = RGB(48, 15, 112);
constexpr int kLabels[] = { IDC_SCORE };

}

BEGIN_MESSAGE_MAP(CGameOverDlg, CDialog)
    ON_WM_LBUTTONDOWN()
    ON_WM_PAINT()
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CGameOverDlg::CGameOverDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CGameOverDlg::~CGameOverDlg() = default;

void CGameOverDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SCORE, m_strScore);
}

BOOL CGameOverDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    m_backdrop.Load(this, platform::system::LanguageFile(ProgramDir(), u"gameover.gif"), kLabels);

    if (!m_btnOK.LoadBitmaps(IDB_OK, nullptr, nullptr, nullptr))
        AfxThrowResourceException();
    m_btnOK.SubclassDlgItem(IDOK, this);
    m_btnOK.SizeToContent();

    // The first paint places the dialog, so it has its final place and size before it is shown.
    OnPaint();
    return TRUE;
}

// A tap outside the button does nothing.
void CGameOverDlg::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/) {}

void CGameOverDlg::OnPaint()
{
    // Every paint puts the dialog back in the middle of the 240-pixel screen, whatever its template says.
    MoveWindow(30, 50, 180, 180, TRUE);
    m_backdrop.Paint(this);
}

HBRUSH CGameOverDlg::OnCtlColor(HDC hDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor != CTLCOLOR_STATIC)
        return HBRUSH();
    return m_backdrop.AnswerColor(hDC, kTextColor, pWnd->GetDlgCtrlID());
}

void CGameOverDlg::OnDestroy()
{
    CDialog::OnDestroy();
    m_backdrop.Release();
}
