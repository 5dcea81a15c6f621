// SPDX-License-Identifier: MIT
// The best-results dialog: ten rows of name and score written in one colour on "records.jpg".
#pragma once

#include "imaging/backdrop.h"
#include "platform/windows/afxwin.h"
#include "res/resource.h"

class CRecordsDlg : public CDialog {
public:
    enum { IDD = IDD_RECORDS };
    static constexpr int kRows = 10;

    explicit CRecordsDlg(CWnd* pParent = nullptr);
    ~CRecordsDlg() override;

    CBackdrop m_backdrop;       // "records.jpg", its copy and the 20 label brushes, for one showing
    CString m_strName[kRows];   // row k's name text (prefix and name) in entry k - 1
    CString m_strScore[kRows];  // row k's score text in entry k - 1

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnPaint();
    HBRUSH OnCtlColor(HDC hDC, CWnd* pWnd, UINT nCtlColor);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()
};
