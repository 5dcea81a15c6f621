// SPDX-License-Identifier: MIT
// The about dialog: the template's texts and icon, with the web and e-mail lines attached as blue-on-white links.
#include "dialogs/about_dlg.h"

CAboutDlg::CAboutDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MAIL, m_linkMail);
    DDX_Control(pDX, IDC_WEB, m_linkWeb);
}
