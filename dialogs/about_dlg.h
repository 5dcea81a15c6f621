// SPDX-License-Identifier: MIT
// The about dialog: the program's icon, name and version, and the maker's two address lines drawn as links.
#pragma once

#include "imaging/link_static.h"
#include "platform/windows/afxwin.h"
#include "res/resource.h"

class CAboutDlg : public CDialog {
public:
    enum { IDD = IDD_ABOUT };

    explicit CAboutDlg(CWnd* pParent = nullptr);
    ~CAboutDlg() override;

    CLinkStatic m_linkMail;
    CLinkStatic m_linkWeb;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
