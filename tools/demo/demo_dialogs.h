// SPDX-License-Identifier: MIT
// The demonstration's two dialogs and its reflecting label.
#pragma once

#include "platform/windows/afxwin.h"
#include "platform/windows/commandbar/commandbar.h"

// Control ids of the demonstration dialog.
constexpr int IDC_DEMO_PARENT_LABEL = 2001;   // coloured by the dialog's answer
constexpr int IDC_DEMO_REFLECT_LABEL = 2002;  // coloured by itself, through reflection
constexpr int IDC_DEMO_TICKS = 2003;          // timer ticks
constexpr int IDC_DEMO_EDIT = 2004;
constexpr int IDC_DEMO_BUTTON = 2005;  // bitmap button
constexpr int IDC_DEMO_PAD = 2006;     // a large label the stylus passes through
constexpr UINT kDemoTimer = 1;
constexpr UINT kDemoTimerMs = 1000;
constexpr int kDemoTicksForToolbar = 3;

// Paints itself green with white text when the parent gives no brush.
class CReflectStatic : public CStatic {
public:
    HBRUSH CtlColor(HDC hDC, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    CBrush m_brGreen { RGB(0, 128, 0) };
};

// A caption-less pop-up over the main dialog with one push button.
class CDemoPopup : public CDialog {
public:
    CDemoPopup();
};

class CDemoDlg : public CDialog {
public:
    CDemoDlg();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void OnTimer(UINT nIDEvent);
    void OnLButtonUp(UINT nFlags, CPoint point);
    HBRUSH OnCtlColor(HDC hDC, CWnd* pWnd, UINT nCtlColor);
    void OnDestroy();
    void OnNew();
    void OnSecondDialog();
    void OnShowText();
    void OnAsk();
    void OnHint();
    void OnButton();

    DECLARE_MESSAGE_MAP()

private:
    void ShowTicks();
    void Beep();

    CCommandBar m_wndCommandBar;
    CReflectStatic m_wndReflect;
    CBitmapButton m_btnPicture;
    CBrush m_brYellow { RGB(255, 255, 0) };
    CString m_strEdit;
    CString m_strTicks;
    int m_nTicks = 0;
    bool m_bSoundFailed = false;
};
