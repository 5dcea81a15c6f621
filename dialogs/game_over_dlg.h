// SPDX-License-Identifier: MIT
// The game-over dialog: the final score on "gameover.gif", with a bitmap OK button, at a fixed place on the screen.
#pragma once

#include "imaging/picture.h"
#include "platform/windows/afxwin.h"
#include "res/resource.h"

class CGameOverDlg : public CDialog {
public:
    enum { IDD = IDD_GAME_OVER };

    explicit CGameOverDlg(CWnd* pParent = nullptr);
    ~CGameOverDlg() override;

    CPicture m_picBackground;
    CString m_strScore;
    HBITMAP m_hBackdrop;
    HBRUSH m_hbrScore;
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
