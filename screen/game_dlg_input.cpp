// SPDX-License-Identifier: MIT
// The game screen's input and commands: taps and keys on the board, the shortcuts, the menu commands, the hint and the
// timers.
#include "screen/game_dlg.h"

#include "dialogs/about_dlg.h"
#include "dialogs/rules_dlg.h"
#include "platform/base/crt_rand.h"

#include <algorithm>

void CGameDlg::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    m_wndCursor.Hide();
    (void)rules::TapCell(m_state, m_requests, rules::CellAtPoint(point));
}

// Keys reach the game screen only while no dialog, message box or menu is open over it.
void CGameDlg::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    if (alt)
        return;
    if (ctrl) {
        if (nChar == 'N')
            OnNewGame();
        else if (nChar == 'Q')
            OnOK();
        return;
    }
    switch (nChar) {
    case VK_LEFT: MoveCursor(0, -1); break;
    case VK_RIGHT: MoveCursor(0, 1); break;
    case VK_UP: MoveCursor(-1, 0); break;
    case VK_DOWN: MoveCursor(1, 0); break;
    case VK_RETURN:
    case VK_SPACE:
        if (m_wndCursor.IsShown())
            (void)rules::TapCell(m_state, m_requests, m_wndCursor.Cell());
        break;
    case VK_F1: OnRules(); break;
    case 'H':
        // Only while the button is offered: the key is the button.
        if (m_wndCommandBar.HasButton(ID_HINT))
            OnHint();
        break;
    default: break;
    }
}

// The first arrow only shows the cursor on the top-left cell; the next ones move it, stopping at the edges.
void CGameDlg::MoveCursor(int dRow, int dCol)
{
    int cell = 0;
    if (m_wndCursor.IsShown()) {
        const int row = std::clamp(m_wndCursor.Cell() / 6 + dRow, 0, 5);
        const int col = std::clamp(m_wndCursor.Cell() % 6 + dCol, 0, 5);
        cell = row * 6 + col;
        if (cell == m_wndCursor.Cell())
            return;
    }
    m_wndCursor.ShowAt(cell, rules::CellRect(cell));
}

void CGameDlg::OnNewGame()
{
    rules::OnNewGame(m_state, m_requests);
    // Leaving before the new board's fill would save nothing: the old game is not left to come back.
    ForgetSavedGame();
}

void CGameDlg::OnTimer(UINT nIDEvent)
{
    rules::OnTimer(m_state, m_requests, crt::rand, nIDEvent);
}

void CGameDlg::OnHint()
{
    rules::OnHint(m_state, m_requests);
}

void CGameDlg::OnRules()
{
    CRulesDlg dlg(nullptr);
    dlg.DoModal();
}

void CGameDlg::OnAbout()
{
    CAboutDlg dlg(nullptr);
    dlg.DoModal();
}

void CGameDlg::ResetMenuBar()
{
    m_wndCommandBar.ResetCommandBar();
    m_wndCommandBar.InsertMenuBar(IDR_MENU);
}

void CGameDlg::LoadHintToolbar()
{
    m_wndCommandBar.LoadToolBar(IDR_HINT_TOOLBAR);
}
