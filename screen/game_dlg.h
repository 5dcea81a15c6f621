// SPDX-License-Identifier: MIT
// CGameDlg: the game screen; it owns the game state, its views, timers and command bar, and runs the rules on them.
#pragma once

#include "dialogs/records_dlg.h"
#include "imaging/backdrop.h"
#include "imaging/picture.h"
#include "platform/system/cfile.h"
#include "platform/windows/afxwin.h"
#include "platform/windows/commandbar/commandbar.h"
#include "res/resource.h"
#include "rules/game_rules.h"
#include "screen/cell_cursor.h"
#include "screen/picture_view.h"
#include "store/file_status.h"

#include <optional>

class CGameDlg : public CDialog {
public:
    enum { IDD = IDD_GAME };

    // `dataDir` is the folder of "lastg.sav" and "score.scr"; without one they live in the program directory,
    // as on the device.
    explicit CGameDlg(CWnd* pParent = nullptr, std::optional<CString> dataDir = std::nullopt);
    ~CGameDlg() override;

    // The game: board, counters, turn and hint state, which the rules work on.
    rules::GameState m_state;

    // Members in the device program's order.
    CBackdrop m_backdrop;  // "main.jpg", its copy and the brushes of the two counters
    HICON m_hIcon = nullptr;
    CCommandBar m_wndCommandBar;
    CPictureView m_wndCell[36];
    CPictureView m_wndHint;
    CPicture m_picTile[8];
    CPicture m_picFire;
    CPicture m_picTileHi[8];
    CPictureView m_wndBackground;
    CString m_szModulePath;  // the program directory with a trailing separator, in full
    CString m_szDataPath;    // the data files' folder with a trailing separator: m_szModulePath unless installed
    CFile m_fileScores;
    CRecordsDlg m_dlgRecords;
    CCellCursor m_wndCursor;            // the keyboard's cursor; hidden until an arrow key is pressed
    bool m_bSoundBoardMissing = false;  // no sound device: its box was shown once, cues are silent since

    // Best results (game_dlg_records.cpp).
    bool InsertRecord(int score);
    void OnRecords();
    void ReadRecords();

    // Saved game (game_dlg_save.cpp): saves unless the game is over, then closes the game screen.
    void OnOK() override;
    // What leaving saves, written where no window may be used any more (the display is gone); false when it
    // could not be written.
    bool SaveWithoutTheWindows();
    // Restores "lastg.sav", which stays on disk; false when there was no valid saved game.
    bool RestoreGame();

    void OnNewGame();
    void ResetMenuBar();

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

    void LoadHintToolbar();
    void PlaySoundCue(UINT id);

    DECLARE_MESSAGE_MAP()

private:
    // The rules' requests carried out on this screen's views, timers, boxes and dialogs.
    class CRequests final : public rules::GameScreen {
    public:
        explicit CRequests(CGameDlg& dlg) : m_dlg(dlg) {}

        void SetCellPicture(int cell, CellValue value) override;
        void SetCellFire(int cell) override;
        void ShowCell(int cell) override;
        void HideCell(int cell) override;
        void MoveCell(int cell, int x, int y) override;
        void MoveHint(int x, int y) override;
        void SetHintPicture(CellValue value) override;
        void ShowHint() override;
        void HideHint() override;
        bool StartTimer(UINT id, UINT ms) override;
        void StopTimer(UINT id) override;
        void PlaySoundCue(UINT id) override;
        void UpdateCounters() override;
        void ResetMenuBar() override;
        void LoadHintToolbar() override;
        void ShowErrorBox(const CString& text, const CString& caption, UINT type) override;
        bool InsertRecord(int score) override;
        void OnRecords() override;
        void ShowGameOver(const CString& score) override;
        void TurnAtRest() override;
        void GameEnded() override;

    private:
        CGameDlg& m_dlg;
    };

    CRequests m_requests { *this };

    void MoveCursor(int dRow, int dCol);

    // The saved game on disk follows the board (game_dlg_save.cpp): written whenever it comes to rest, so a
    // crash or a kill costs at most the turn under way, and gone when the game ends or a new one begins.
    datafiles::FileStatus WriteSavedGame();
    void ForgetSavedGame();

    std::optional<CString> m_dataDir;
    // The saved game could not be read at start: it is left as it is, and only leaving writes over it.
    bool m_bSaveUnreadable = false;
};
