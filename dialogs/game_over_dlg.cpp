// SPDX-License-Identifier: MIT
// The game-over dialog: places itself at (30, 50), 180 by 180, and shows the final score on "gameover.gif".
#include "dialogs/game_over_dlg.h"

#include "imaging/label_brush.h"
#include "store/program_dir.h"

namespace {

constexpr COLORREF kTextColor = RGB(48, 15, 112);

}

BEGIN_MESSAGE_MAP(CGameOverDlg, CDialog)
    ON_WM_LBUTTONDOWN()
    ON_WM_PAINT()
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CGameOverDlg::CGameOverDlg(CWnd* pParent)
    : CDialog(IDD, pParent)
{
    m_hBackdrop = HBITMAP();
    m_hbrScore = HBRUSH();
}

CGameOverDlg::~CGameOverDlg() = default;

void CGameOverDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SCORE, m_strScore);
}

BOOL CGameOverDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    HDC hScreenDC = CreateCompatibleDC(HDC());
    (void)m_picBackground.Load(hScreenDC, ProgramDir() + u"gameover.gif");
    DeleteDC(hScreenDC);

    m_hBackdrop = m_picBackground.CopyBitmap();
    if (m_hBackdrop)
        m_hbrScore = MakeLabelBrush(this, IDC_SCORE, m_hBackdrop);

    if (!m_btnOK.LoadBitmaps(IDB_OK, nullptr, nullptr, nullptr))
        AfxThrowResourceException();
    m_btnOK.SubclassDlgItem(IDOK, this);
    m_btnOK.SizeToContent();

    // The first paint places the dialog, so it has its final place and size before it is shown.
    OnPaint();
    return TRUE;
}

// A tap outside the button does nothing.
void CGameOverDlg::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
}

void CGameOverDlg::OnPaint()
{
    // Every paint puts the dialog back in the middle of the 240-pixel screen, whatever its template says.
    MoveWindow(30, 50, 180, 180, TRUE);
    PaintBackdrop(this, m_hBackdrop);
}

HBRUSH CGameOverDlg::OnCtlColor(HDC hDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor != CTLCOLOR_STATIC)
        return HBRUSH();
    return AnswerLabelColor(hDC, kTextColor, pWnd->GetDlgCtrlID() == IDC_SCORE ? m_hbrScore : HBRUSH());
}

void CGameOverDlg::OnDestroy()
{
    CDialog::OnDestroy();
    DeleteObject(m_hBackdrop);
    m_hBackdrop = HBITMAP();
    DeleteObject(m_hbrScore);
    m_hbrScore = HBRUSH();
    m_picBackground.Release();
}
