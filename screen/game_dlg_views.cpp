// SPDX-License-Identifier: MIT
// The game screen's drawing, and the rules' requests carried out on its views, timers, boxes and dialogs.
#include "screen/game_dlg.h"

#include "dialogs/game_over_dlg.h"

namespace {

// Paints the screen through the backdrop and carries out what the rules ask for. The rules see
// only the GameScreen interface; CRequests answers it by forwarding to the dialog it refers to, so
// the board state stays in m_state and these methods change what is shown. Requests that open a
// box or dialog return only after the player has closed it.
constexpr COLORREF kLabelText = RGB(15, 176, 32);

}

void CGameDlg::OnPaint()
{
    m_backdrop.Paint(this);
}

HBRUSH CGameDlg::OnCtlColor(HDC hDC, CWnd* pWnd, UINT /*nCtlColor*/)
{
    // Labels and picture views alike get the colours; only the two counters have a brush.
    return m_backdrop.AnswerColor(hDC, kLabelText, pWnd ? pWnd->GetDlgCtrlID() : 0);
}

void CGameDlg::CRequests::SetCellPicture(int cell, CellValue value)
{
    // Value 0, an empty cell, has no picture: the view keeps its old one, and hiding it is a
    // separate request.
    if (value >= 1 && value <= 8)
        m_dlg.m_wndCell[cell].SetPicture(m_dlg.m_picTile[value - 1]);
}

void CGameDlg::CRequests::SetCellFire(int cell)
{
    m_dlg.m_wndCell[cell].SetPicture(m_dlg.m_picFire);
}

void CGameDlg::CRequests::ShowCell(int cell)
{
    m_dlg.m_wndCell[cell].Show();
}

void CGameDlg::CRequests::HideCell(int cell)
{
    m_dlg.m_wndCell[cell].Hide();
}

void CGameDlg::CRequests::MoveCell(int cell, int x, int y)
{
    // Only the window moves; the cell keeps its index and its value in m_nCell.
    m_dlg.m_wndCell[cell].MoveTo(x, y);
}

void CGameDlg::CRequests::MoveHint(int x, int y)
{
    m_dlg.m_wndHint.MoveTo(x, y);
}

void CGameDlg::CRequests::SetHintPicture(CellValue value)
{
    if (value >= 1 && value <= 8)
        m_dlg.m_wndHint.SetPicture(m_dlg.m_picTileHi[value - 1]);
}

void CGameDlg::CRequests::ShowHint()
{
    m_dlg.m_wndHint.Show();
}

void CGameDlg::CRequests::HideHint()
{
    m_dlg.m_wndHint.Hide();
}

bool CGameDlg::CRequests::StartTimer(UINT id, UINT ms)
{
    // With no callback, each expiry arrives as WM_TIMER and reaches OnTimer. SetTimer gives 0 on
    // failure, which the caller sees as false.
    return m_dlg.SetTimer(id, ms, nullptr) != 0;
}

void CGameDlg::CRequests::StopTimer(UINT id)
{
    m_dlg.KillTimer(id);
}

void CGameDlg::CRequests::PlaySoundCue(UINT id)
{
    m_dlg.PlaySoundCue(id);
}

void CGameDlg::CRequests::UpdateCounters()
{
    m_dlg.UpdateData(FALSE);
}

void CGameDlg::CRequests::ResetMenuBar()
{
    m_dlg.ResetMenuBar();
}

void CGameDlg::CRequests::LoadHintToolbar()
{
    m_dlg.LoadHintToolbar();
}

void CGameDlg::CRequests::ShowErrorBox(const CString& text, const CString& caption, UINT type)
{
    m_dlg.MessageBox(text, caption, type);
}

bool CGameDlg::CRequests::InsertRecord(int score)
{
    // True only when the new record was written; an unusable table, a score without a place and a
    // failed write all give false.
    return m_dlg.InsertRecord(score);
}

void CGameDlg::CRequests::OnRecords()
{
    m_dlg.OnRecords();
}

void CGameDlg::CRequests::ShowGameOver(const CString& score)
{
    CGameOverDlg dlg(nullptr);
    dlg.m_strScore = score;
    dlg.DoModal();
}
