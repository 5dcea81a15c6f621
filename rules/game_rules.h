// SPDX-License-Identifier: MIT
// The game's rules and turn sequencer, written against a short list of requests to the game screen.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "res/resource.h"

using CellValue = int;

class CGameRules {
public:
    // Timers of the game screen, by id.
    static constexpr UINT kTimerMove = 1;     // 40 ms: animation steps, then the commit
    static constexpr UINT kTimerRefill = 2;   // 300 or 500 ms: two or three new tiles
    static constexpr UINT kTimerFill = 3;     // 100 ms: the 25 tiles of a new game
    static constexpr UINT kTimerRemoval = 4;  // 200 ms: end of the removal display
    static constexpr UINT kTimerIdle = 5;     // 10000 ms: offers the hint button
    static constexpr UINT kTimerBlink = 6;    // 250 ms: blinks of the hint marker

    // Sound cues, by resource id.
    static constexpr UINT kCueMove = IDR_SOUND_MOVE;
    static constexpr UINT kCueRemove = IDR_SOUND_REMOVE;
    static constexpr UINT kCueRefill = IDR_SOUND_REFILL;

    static constexpr UINT kStopIcon = 16;

    // The largest score, removed count and turn count: a saved game with more is damaged, so they stop here.
    static constexpr int kMaxCount = 1000000000;

    virtual ~CGameRules() = default;

    // Board and spawning.
    void SpawnTile();
    int PlaceRandomTile();
    bool NoEqualNeighbour();

    // Moves and matches. TapCell is the game screen's tap on a cell (-1 for a point outside the board): it
    // selects the cell and starts its move unless a turn, the game's end or the hint's blinking holds the
    // board; true when a move started.
    bool TapCell(int cell);
    void StartMove();
    void ApplyBorderRules();
    void CommitMove();
    void ResolveMatches();
    void RemoveTile(int cell);

    // Hint: FindHintCell is the search alone, OnHint also places the marker and starts the blinking.
    void OnHint();
    void FindHintCell();

    // Every timer expiry of the game screen.
    void OnTimer(UINT id);

    // A committed move's removal display and refill, at once: the board is at rest afterwards.
    void SettleTurn();

    // A new game; the turn state at rest for a game that was just restored.
    void OnNewGame();
    void ClearBoard();
    void PutTurnAtRest();

    // Top-left corner of a cell's view at its home place, in client coordinates.
    static CPoint CellHome(int cell) { return { 27 + 32 * (cell % 6), 18 + 32 * (cell / 6) }; }

    // The board and turn state.
    CellValue m_nCell[36] = {};
    int m_nRemovedCells[8] = { -1, -1, -1, -1, -1, -1, -1, -1 };
    int m_nSel = -1;
    int m_nTarget = -1;
    int m_nDx = 0;
    int m_nDy = 0;
    bool m_bTargetFree = false;
    bool m_bMoving = false;
    bool m_bMoveDone = false;
    bool m_bSettling = false;
    bool m_bGameOver = false;
    bool m_bSimulate = false;
    bool m_bHintHidden = false;
    int m_nAnimStep = 0;
    int m_nMoves = 0;
    int m_nRemoved = 0;
    int m_nChain = 0;
    int m_nHintCell = -1;
    int m_nHintBlinks = -1;
    int m_nScore = 0;
    CString m_strRemoved;
    CString m_strScore;

protected:
    // Requests to the game screen.
    virtual void SetCellPicture(int cell, CellValue value) = 0;  // cell view shows the tile of value (1 to 8)
    virtual void SetCellFire(int cell) = 0;                      // cell view shows the removal picture
    virtual void ShowCell(int cell) = 0;
    virtual void HideCell(int cell) = 0;
    virtual CRect GetCellRect(int cell) = 0;                     // cell view's rectangle, client coordinates
    virtual void MoveCell(int cell, int x, int y) = 0;           // top-left to (x, y), 30 by 30, repainted
    virtual void MoveHint(int x, int y) = 0;                     // hint marker to (x, y), 30 by 30
    virtual void SetHintPicture(CellValue value) = 0;            // hint marker shows the highlight of value
    virtual void ShowHint() = 0;
    virtual void HideHint() = 0;
    virtual bool StartTimer(UINT id, UINT ms) = 0;               // (re)starts a timer; false when it cannot
    virtual void StopTimer(UINT id) = 0;
    virtual void PlaySoundCue(UINT id) = 0;
    virtual void UpdateCounters() = 0;                           // pushes m_strRemoved and m_strScore to the labels
    virtual void ResetMenuBar() = 0;                             // menu bar only: the hint button goes
    virtual void LoadHintToolbar() = 0;                          // adds the hint button after the menu bar
    virtual void ShowErrorBox(const CString& text, const CString& caption, UINT type) = 0;  // modal
    virtual bool InsertRecord() = 0;                             // offers m_nScore to the best results; modal
    virtual void OnRecords() = 0;                                // shows the best results; modal
    virtual void ShowGameOver(const CString& score) = 0;         // the game-over dialog; modal

    // `value` + `by`, stopping at kMaxCount.
    static int CountUp(int value, int by) { return value > kMaxCount - by ? kMaxCount : value + by; }

private:
    void MoveCellBy(int cell, int dx, int dy);
    void SetGameTimer(UINT id, UINT ms);
    void RemoveGroup(int centre);
    int CountGroup(int centre) const;
    void CommitStep();
    void AnimationStep();
    void RefillStep();
    void RemovalEndStep();
    void InitialFillStep();
    void IdleHintStep();
    void BlinkStep();
};
