// SPDX-License-Identifier: MIT
// The rules dialog: the rules of the game as one picture, "howto.gif", at its own size.
#pragma once

#include "imaging/backdrop.h"
#include "platform/windows/afxwin.h"
#include "res/resource.h"

class CRulesDlg : public CDialog {
public:
    enum { IDD = IDD_RULES };

    explicit CRulesDlg(CWnd* pParent = nullptr);
    ~CRulesDlg() override;

    CBackdrop m_backdrop;  // "howto.gif" alone: the dialog draws the picture itself

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()
};
