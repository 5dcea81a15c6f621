// SPDX-License-Identifier: MIT
// The best-results dialog: ten rows of name and score written in one colour on "records.jpg".
#pragma once

#include "imaging/picture.h"
#include "platform/windows/afxwin.h"
#include "res/resource.h"

class CRecordsDlg : public CDialog {
public:
    enum { IDD = IDD_RECORDS };

    explicit CRecordsDlg(CWnd* pParent = nullptr);
    ~CRecordsDlg() override;

    // The texts of row k (1 to 10), for the code that fills them.
    CString& NameText(int k);
    CString& ScoreText(int k);

    CPicture m_picBackground;
    CString m_strName1;
    CString m_strName2;
    CString m_strName3;
    CString m_strName4;
    CString m_strName5;
    CString m_strName6;
    CString m_strName7;
    CString m_strName8;
    CString m_strName9;
    CString m_strName10;
    CString m_strScore1;
    CString m_strScore2;
    CString m_strScore3;
    CString m_strScore4;
    CString m_strScore5;
    CString m_strScore6;
    CString m_strScore7;
    CString m_strScore8;
    CString m_strScore9;
    CString m_strScore10;
    HBITMAP m_hBackdrop;
    HBRUSH m_hbrLabel[20];

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnPaint();
    HBRUSH OnCtlColor(HDC hDC, CWnd* pWnd, UINT nCtlColor);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()
};
