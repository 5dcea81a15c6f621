// SPDX-License-Identifier: MIT
// The new-record dialog: asks for the player's name over "newrec.jpg" and shows the place earned.
#pragma once

#include "imaging/backdrop.h"
#include "imaging/name_edit.h"
#include "platform/windows/afxwin.h"
#include "res/resource.h"

class CNewRecordDlg : public CDialog {
public:
    enum { IDD = IDD_NEW_RECORD };

    explicit CNewRecordDlg(CWnd* pParent = nullptr);
    ~CNewRecordDlg() override;

    CBackdrop m_backdrop;  // "newrec.jpg", its copy and the place label's brush
    CNameEdit m_editName;
    CString m_strName;
    CString m_strPlace;
    CBitmapButton m_btnOK;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnClose();
    void OnPaint();
    HBRUSH OnCtlColor(HDC hDC, CWnd* pWnd, UINT nCtlColor);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()
};
