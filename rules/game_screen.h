// SPDX-License-Identifier: MIT
// GameScreen: what the rules ask of the game screen, the views, timers, cues and end-of-game dialogs.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "rules/game_state.h"

namespace rules {

class GameScreen {
public:
    virtual ~GameScreen() = default;

    virtual void SetCellPicture(int cell, CellValue value) = 0;  // cell view shows the tile of value (1 to 8)
    virtual void SetCellFire(int cell) = 0;                      // cell view shows the removal picture
    virtual void ShowCell(int cell) = 0;
    virtual void HideCell(int cell) = 0;
    virtual void MoveCell(int cell, int x, int y) = 0;  // top-left to (x, y), 30 by 30, repainted
    virtual void MoveHint(int x, int y) = 0;            // hint marker to (x, y), 30 by 30
    virtual void SetHintPicture(CellValue value) = 0;   // hint marker shows the highlight of value
    virtual void ShowHint() = 0;
    virtual void HideHint() = 0;
    virtual bool StartTimer(UINT id, UINT ms) = 0;  // (re)starts a timer; false when it cannot
    virtual void StopTimer(UINT id) = 0;
    virtual void PlaySoundCue(UINT id) = 0;
    virtual void UpdateCounters() = 0;   // the labels show the game's counter texts
    virtual void ResetMenuBar() = 0;     // menu bar only: the hint button goes
    virtual void LoadHintToolbar() = 0;  // adds the hint button after the menu bar
    virtual void ShowErrorBox(const CString& text, const CString& caption, UINT type) = 0;  // modal
    virtual bool InsertRecord(int score) = 0;             // offers a finished game's score to the best results; modal
    virtual void OnRecords() = 0;                         // shows the best results; modal
    virtual void ShowGameOver(const CString& score) = 0;  // the game-over dialog; modal
    // The board has come to rest after a refill or a new game's fill: what an interruption would leave.
    virtual void TurnAtRest() = 0;
    // The game has just ended, before its record and game-over dialogs: nothing of it is left to resume.
    virtual void GameEnded() = 0;
};

// A screen that does nothing: for runs of the rules that nobody sees.
class NullScreen final : public GameScreen {
public:
    void SetCellPicture(int, CellValue) override {}
    void SetCellFire(int) override {}
    void ShowCell(int) override {}
    void HideCell(int) override {}
    void MoveCell(int, int, int) override {}
    void MoveHint(int, int) override {}
    void SetHintPicture(CellValue) override {}
    void ShowHint() override {}
    void HideHint() override {}
    bool StartTimer(UINT, UINT) override { return true; }
    void StopTimer(UINT) override {}
    void PlaySoundCue(UINT) override {}
    void UpdateCounters() override {}
    void ResetMenuBar() override {}
    void LoadHintToolbar() override {}
    void ShowErrorBox(const CString&, const CString&, UINT) override {}
    bool InsertRecord(int) override { return false; }
    void OnRecords() override {}
    void ShowGameOver(const CString&) override {}
    void TurnAtRest() override {}
    void GameEnded() override {}
};

}
