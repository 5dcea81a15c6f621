// SPDX-License-Identifier: MIT
// The best-results dialog: twenty labels on label brushes over "records.jpg", filled by the game screen.
#include "dialogs/records_dlg.h"

#include "platform/system/language.h"
#include "store/program_dir.h"

#include <array>

namespace {

// The labels of the row at index `row` (0 for row 1): the name's, then the score's right after it.
constexpr int NameLabel(int row)
{
    return IDC_RECORD_NAME1 + 2 * row;
}
constexpr int ScoreLabel(int row)
{
    return NameLabel(row) + 1;
}

// The brushes are made names first, then scores, each top to bottom.
constexpr auto kLabels = [] {
    std::array<int, 2 * CRecordsDlg::kRows> ids {};
    for (int row = 0; row < CRecordsDlg::kRows; ++row) {
        ids[size_t(row)] = NameLabel(row);
        ids[size_t(CRecordsDlg::kRows + row)] = ScoreLabel(row);
    }
    return ids;
}();

constexpr COLORREF kTextColor = RGB(18, 37, 191);
constexpr int kNameTextLimit = 20;

}

BEGIN_MESSAGE_MAP(CRecordsDlg, CDialog)
    ON_WM_LBUTTONDOWN()
    ON_WM_PAINT()
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CRecordsDlg::CRecordsDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CRecordsDlg::~CRecordsDlg() = default;

void CRecordsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int row = 0; row < kRows; ++row) {
        DDX_Text(pDX, NameLabel(row), m_strName[row]);
        DDV_MaxChars(pDX, m_strName[row], kNameTextLimit);
        DDX_Text(pDX, ScoreLabel(row), m_strScore[row]);
    }
}

BOOL CRecordsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_backdrop.Load(this, platform::system::LanguageFile(ProgramDir(), u"records.jpg"), kLabels);
    return TRUE;
}

// A tap on the table does nothing.
void CRecordsDlg::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/) {}

void CRecordsDlg::OnPaint()
{
    m_backdrop.Paint(this);
}

HBRUSH CRecordsDlg::OnCtlColor(HDC hDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor != CTLCOLOR_STATIC)
        return HBRUSH();
    return m_backdrop.AnswerColor(hDC, kTextColor, pWnd->GetDlgCtrlID());
}

// The object outlives every showing: each showing's picture, backdrop and brushes go with its window.
void CRecordsDlg::OnDestroy()
{
    CDialog::OnDestroy();
    m_backdrop.Release();
}
