// SPDX-License-Identifier: MIT
// The game screen's drawing and the rules' requests carried out on its views, timers, boxes and dialogs.
#include "screen/game_dlg.h"

#include "dialogs/game_over_dlg.h"
#include "imaging/label_brush.h"

namespace {

// The rules' requests become calls on picture views, timers and dialogs, so the rules know a cell
// only by its index and a tile by its value. Setting a picture, showing and moving are separate
// steps: a hidden cell given a picture stays hidden until ShowCell.
constexpr COLORREF kLabelText = RGB(15, 176, 32);

}

void CGameDlg::OnPaint()
{
    PaintBackdrop(this, m_hBackdrop);
}

HBRUSH CGameDlg::OnCtlColor(HDC hDC, CWnd* pWnd, UINT /*nCtlColor*/)
{
    // Transparent text lets the label's brush show between the letters.
    SetBkMode(hDC, TRANSPARENT);
    SetTextColor(hDC, kLabelText);
    const int id = pWnd ? pWnd->GetDlgCtrlID() : 0;
    if (id == IDC_REMOVED)
        return m_hbrRemoved;
    if (id == IDC_SCORE)
        return m_hbrScore;
    return HBRUSH();
}

void CGameDlg::SetCellPicture(int cell, CellValue value)
{
    // Value 8 takes m_picTile[7]; an empty cell's 0 would index before the array, so it leaves the
    // old picture in place.
    if (value >= 1 && value <= 8)
        m_wndCell[cell].SetPicture(m_picTile[value - 1]);
}

void CGameDlg::SetCellFire(int cell)
{
    m_wndCell[cell].SetPicture(m_picFire);
}

void CGameDlg::ShowCell(int cell)
{
    m_wndCell[cell].Show();
}

void CGameDlg::HideCell(int cell)
{
    m_wndCell[cell].Hide();
}

CRect CGameDlg::GetCellRect(int cell)
{
    return m_wndCell[cell].Position();
}

void CGameDlg::MoveCell(int cell, int x, int y)
{
    m_wndCell[cell].MoveTo(x, y);
}

void CGameDlg::MoveHint(int x, int y)
{
    m_wndHint.MoveTo(x, y);
}

void CGameDlg::SetHintPicture(CellValue value)
{
    if (value >= 1 && value <= 8)
        m_wndHint.SetPicture(m_picTileHi[value - 1]);
}

void CGameDlg::ShowHint()
{
    m_wndHint.Show();
}

void CGameDlg::HideHint()
{
    m_wndHint.Hide();
}

bool CGameDlg::StartTimer(UINT id, UINT ms)
{
    return SetTimer(id, ms, nullptr) != 0;
}

void CGameDlg::StopTimer(UINT id)
{
    KillTimer(id);
}

void CGameDlg::UpdateCounters()
{
    // FALSE copies from the strings to the labels, so m_strRemoved and m_strScore must be set
    // before this call.
    UpdateData(FALSE);
}

void CGameDlg::ShowErrorBox(const CString& text, const CString& caption, UINT type)
{
    MessageBox(text, caption, type);
}

void CGameDlg::ShowGameOver(const CString& score)
{
    CGameOverDlg dlg(nullptr);
    dlg.m_strScore = score;
    dlg.DoModal();
}
