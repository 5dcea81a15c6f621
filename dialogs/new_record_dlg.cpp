// SPDX-License-Identifier: MIT
// The new-record dialog: the place earned on "newrec.jpg" and the name edit, ended by its bitmap OK button.
#include "dialogs/new_record_dlg.h"

#include "platform/system/language.h"
#include "store/program_dir.h"

namespace {

constexpr int kNameLimit = 12;
constexpr COLORREF kTextColor = RGB(0, 81, 8);
constexpr int kLabels[] = { IDC_PLACE };

}

BEGIN_MESSAGE_MAP(CNewRecordDlg, CDialog)
    ON_WM_LBUTTONDOWN()
    ON_WM_CLOSE()
    ON_WM_PAINT()
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CNewRecordDlg::CNewRecordDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CNewRecordDlg::~CNewRecordDlg() = default;

void CNewRecordDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NAME, m_editName);
    DDX_Text(pDX, IDC_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, kNameLimit);
    DDX_Text(pDX, IDC_PLACE, m_strPlace);
}

BOOL CNewRecordDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    m_backdrop.Load(this, platform::system::LanguageFile(ProgramDir(), u"newrec.jpg"), kLabels);

    if (!m_btnOK.LoadBitmaps(IDB_OK1, nullptr, nullptr, nullptr))
        AfxThrowResourceException();
    m_btnOK.SubclassDlgItem(IDOK, this);
    m_btnOK.SizeToContent();

    // The name edit is the only tab stop, so it takes the focus.
    return TRUE;
}

// A tap outside the controls does nothing.
void CNewRecordDlg::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/) {}

// The program is closing while the player types: the record is written either way, so it takes the name as
// typed rather than the default. A plain cancel still keeps the default name.
void CNewRecordDlg::OnClose()
{
    (void)UpdateData(TRUE);
    EndDialog(IDOK);
}

void CNewRecordDlg::OnPaint()
{
    m_backdrop.Paint(this);
}

// Only statics are answered here: the name edit asks with its own request and colours itself.
HBRUSH CNewRecordDlg::OnCtlColor(HDC hDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor != CTLCOLOR_STATIC)
        return HBRUSH();
    return m_backdrop.AnswerColor(hDC, kTextColor, pWnd->GetDlgCtrlID());
}

void CNewRecordDlg::OnDestroy()
{
    CDialog::OnDestroy();
    m_backdrop.Release();
}
