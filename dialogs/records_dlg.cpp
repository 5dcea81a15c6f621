// SPDX-License-Identifier: MIT
// The best-results dialog: twenty labels on label brushes over "records.jpg", filled by the game screen.
#include "dialogs/records_dlg.h"

#include "imaging/label_brush.h"
#include "store/program_dir.h"

namespace {

// Name labels IDC_RECORD_NAME1, +2, ..., IDC_RECORD_NAME10; score labels IDC_RECORD_SCORE1, ..., IDC_RECORD_SCORE10.
constexpr int kFirstLabel = IDC_RECORD_NAME1;
constexpr int kLastLabel = IDC_RECORD_SCORE10;
constexpr COLORREF kTextColor = RGB(18, 37, 191);
constexpr int kNameTextLimit = 20;

}

BEGIN_MESSAGE_MAP(CRecordsDlg, CDialog)
    ON_WM_LBUTTONDOWN()
    ON_WM_PAINT()
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CRecordsDlg::CRecordsDlg(CWnd* pParent)
    : CDialog(IDD, pParent)
{
    m_hBackdrop = HBITMAP();
    for (HBRUSH& hbr : m_hbrLabel)
        hbr = HBRUSH();
}

CRecordsDlg::~CRecordsDlg() = default;

CString& CRecordsDlg::NameText(int k)
{
    CString* names[] = { &m_strName1, &m_strName2, &m_strName3, &m_strName4, &m_strName5,
                         &m_strName6, &m_strName7, &m_strName8, &m_strName9, &m_strName10 };
    return *names[k - 1];
}

CString& CRecordsDlg::ScoreText(int k)
{
    CString* scores[] = { &m_strScore1, &m_strScore2, &m_strScore3, &m_strScore4, &m_strScore5,
                          &m_strScore6, &m_strScore7, &m_strScore8, &m_strScore9, &m_strScore10 };
    return *scores[k - 1];
}

void CRecordsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int k = 1; k <= 10; ++k) {
        DDX_Text(pDX, kFirstLabel + 2 * (k - 1), NameText(k));
        DDV_MaxChars(pDX, NameText(k), kNameTextLimit);
        DDX_Text(pDX, kFirstLabel + 1 + 2 * (k - 1), ScoreText(k));
    }
}

BOOL CRecordsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    HDC hScreenDC = CreateCompatibleDC(HDC());
    (void)m_picBackground.Load(hScreenDC, ProgramDir() + u"records.jpg");
    DeleteDC(hScreenDC);

    m_hBackdrop = m_picBackground.CopyBitmap();
    if (!m_hBackdrop)
        return TRUE;

    for (int i = 0; i < 10; ++i)
        m_hbrLabel[i] = MakeLabelBrush(this, kFirstLabel + 2 * i, m_hBackdrop);
    for (int i = 0; i < 10; ++i)
        m_hbrLabel[10 + i] = MakeLabelBrush(this, kFirstLabel + 1 + 2 * i, m_hBackdrop);
    return TRUE;
}

// A tap on the table does nothing.
void CRecordsDlg::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
}

void CRecordsDlg::OnPaint()
{
    PaintBackdrop(this, m_hBackdrop);
}

HBRUSH CRecordsDlg::OnCtlColor(HDC hDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor != CTLCOLOR_STATIC)
        return HBRUSH();
    const int nID = pWnd->GetDlgCtrlID();
    HBRUSH hbr = HBRUSH();
    if (nID >= kFirstLabel && nID <= kLastLabel) {
        const int offset = nID - kFirstLabel;
        hbr = m_hbrLabel[offset % 2 == 0 ? offset / 2 : 10 + offset / 2];
    }
    return AnswerLabelColor(hDC, kTextColor, hbr);
}

// The object outlives every showing, so each handle is cleared as it goes: the next showing makes its own.
void CRecordsDlg::OnDestroy()
{
    CDialog::OnDestroy();
    DeleteObject(m_hBackdrop);
    m_hBackdrop = HBITMAP();
    for (HBRUSH& hbr : m_hbrLabel) {
        DeleteObject(hbr);
        hbr = HBRUSH();
    }
    m_picBackground.Release();
}
