// SPDX-License-Identifier: MIT
// The game-over dialog: the final score on "gameover.gif", with a bitmap OK button, at a fixed place on the screen.
#pragma once

#include "imaging/backdrop.h"
#include "platform/windows/afxwin.h"
#include "res/resource.h"

class CGameOverDlg : public CDialog {
public:
    enum { IDD = IDD_GAME_OVER };

    explicit CGameOverDlg(CWnd* pParent = nullptr);
    ~CGameOverDlg() override;

    CBackdrop m_backdrop;  // "gameover.gif", its copy and the score label's brush
    CString m_strScore;
    CBitmapButton m_btnOK;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnPaint();
    HBRUSH OnCtlColor(HDC hDC, CWnd* pWnd, UINT nCtlColor);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()
};
