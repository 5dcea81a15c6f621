// SPDX-License-Identifier: MIT
// CGameDlg: the game screen, its board views, counters, command bar and the rules' requests made real.
#pragma once

#include "dialogs/records_dlg.h"
#include "imaging/picture.h"
#include "platform/system/cfile.h"
#include "platform/windows/afxwin.h"
#include "platform/windows/commandbar/commandbar.h"
#include "res/resource.h"
#include "rules/game_rules.h"
#include "screen/cell_cursor.h"
#include "screen/picture_view.h"

class CGameDlg : public CDialog, public CGameRules {
public:
    enum { IDD = IDD_GAME };

    explicit CGameDlg(CWnd* pParent = nullptr);
    ~CGameDlg() override;

    // Members in the device program's order; the board and turn state live in CGameRules.
    HBITMAP m_hBackdrop;
    HBRUSH m_hbrRemoved;
    HBRUSH m_hbrScore;
    HICON m_hIcon;
    CCommandBar m_wndCommandBar;
    CPictureView m_wndCell[36];
    CPictureView m_wndHint;
    CPicture m_picBackground;
    CPicture m_picTile[8];
    CPicture m_picFire;
    CPicture m_picTileHi[8];
    CPictureView m_wndBackground;
    CString m_szModulePath;  // the program directory with a trailing separator, in full
    CFile m_fileScores;
    CRecordsDlg m_dlgRecords;
    CCellCursor m_wndCursor;  // the keyboard's cursor; hidden until an arrow key is pressed
    bool m_bSoundBoardMissing = false;  // no sound device: its box was shown once, cues are silent since

    // Best results (game_dlg_records.cpp).
    bool InsertRecord() override;
    void OnRecords() override;
    void ReadRecords();

    // Saved game (game_dlg_save.cpp): saves unless the game is over, then closes the game screen.
    void OnOK() override;
    // Restores "lastg.sav" once; false when there was no valid saved game.
    bool RestoreGame();

    void OnNewGame();
    void ResetMenuBar() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnTimer(UINT nIDEvent);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnPaint();
    HBRUSH OnCtlColor(HDC hDC, CWnd* pWnd, UINT nCtlColor);
    void OnDestroy();
    void OnRules();
    void OnAbout();
    void OnHint();

    // Requests of the rules and the turn sequencer.
    void SetCellPicture(int cell, CellValue value) override;
    void SetCellFire(int cell) override;
    void ShowCell(int cell) override;
    void HideCell(int cell) override;
    CRect GetCellRect(int cell) override;
    void MoveCell(int cell, int x, int y) override;
    void MoveHint(int x, int y) override;
    void SetHintPicture(CellValue value) override;
    void ShowHint() override;
    void HideHint() override;
    bool StartTimer(UINT id, UINT ms) override;
    void StopTimer(UINT id) override;
    void PlaySoundCue(UINT id) override;
    void UpdateCounters() override;
    void LoadHintToolbar() override;
    void ShowErrorBox(const CString& text, const CString& caption, UINT type) override;
    void ShowGameOver(const CString& score) override;

    DECLARE_MESSAGE_MAP()

private:
    void MoveCursor(int dRow, int dCol);
};
