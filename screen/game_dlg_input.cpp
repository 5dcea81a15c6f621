// The game screen's input and commands: taps on the board, the menu commands, the hint and the timers.
#include "screen/game_dlg.h"

#include "dialogs/about_dlg.h"
#include "dialogs/rules_dlg.h"

namespace {

// The cell under a tap in client coordinates, or -1: the 2-pixel gaps belong to the cell left of or above them.
int CellAtPoint(CPoint point)
{
    const int x = point.x - 27;
    const int y = point.y - 18;
    if (x < 0 || x > 191 || y < 0 || y > 191)
        return -1;
    return (y / 32) * 6 + x / 32;
}

}

void CGameDlg::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    (void)TapCell(CellAtPoint(point));
}

void CGameDlg::OnNewGame()
{
    CGameRules::OnNewGame();
}

void CGameDlg::OnTimer(UINT nIDEvent)
{
    CGameRules::OnTimer(nIDEvent);
}

void CGameDlg::OnHint()
{
    CGameRules::OnHint();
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
