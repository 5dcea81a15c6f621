// SPDX-License-Identifier: MIT
// The game's rules and turn sequencer: functions over a GameState that reach the screen through a GameScreen.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "res/resource.h"
#include "rules/board_geometry.h"
#include "rules/game_screen.h"
#include "rules/game_state.h"

namespace rules {

// Timers of the game screen, by id.
inline constexpr UINT kTimerMove = 1;     // 40 ms: animation steps, then the commit
inline constexpr UINT kTimerRefill = 2;   // 300 or 500 ms: two or three new tiles
inline constexpr UINT kTimerFill = 3;     // 100 ms: the 25 tiles of a new game
inline constexpr UINT kTimerRemoval = 4;  // 200 ms: end of the removal display
inline constexpr UINT kTimerIdle = 5;     // 10000 ms: offers the hint button
inline constexpr UINT kTimerBlink = 6;    // 250 ms: blinks of the hint marker

// Sound cues, by resource id.
inline constexpr UINT kCueMove = IDR_SOUND_MOVE;
inline constexpr UINT kCueRemove = IDR_SOUND_REMOVE;
inline constexpr UINT kCueRefill = IDR_SOUND_REFILL;

inline constexpr UINT kStopIcon = 16;

// The random generator the spawns draw from: each call gives the next number in 0 to 0x7FFF.
using Random = int (*)();

// Board and spawning. NoEqualNeighbour: no orthogonal neighbour of `cell` holds its value.
void SpawnTile(GameState& s, GameScreen& screen, Random rand);
int PlaceRandomTile(GameState& s, GameScreen& screen, Random rand);
bool NoEqualNeighbour(const GameState& s, int cell);

// Moves and matches. TapCell is the game screen's tap on a cell (-1 for a point outside the board): it selects
// the cell and starts its move unless a turn, the game's end or the hint's blinking holds the board; true when
// a move started.
bool TapCell(GameState& s, GameScreen& screen, int cell);
// StartMove prepares the move of the tile in `cell`, which becomes the move's source m_nSel.
void StartMove(GameState& s, GameScreen& screen, int cell);
void ApplyBorderRules(GameState& s);
void CommitMove(GameState& s, GameScreen& screen);
void ResolveMatches(GameState& s, GameScreen& screen);
void RemoveTile(GameState& s, GameScreen& screen, int cell);
// The move's views: the source's moves by (dx, dy) from where it stands; the target's is placed opposite it.
void MoveSourceBy(GameState& s, GameScreen& screen, int dx, int dy);
void PlaceTargetView(const GameState& s, GameScreen& screen);

// Hint: TryMove is one trial, the move of the tile in `cell` simulated on a copy of `s`: how many tiles it
// removes (1 for a tile lost off the board) and whether it swaps. FindHintCell is the search alone, OnHint also
// places the marker and starts the blinking.
struct TrialMove {
    int count;
    bool swap;
};
TrialMove TryMove(const GameState& s, int cell);
int FindHintCell(const GameState& s);
void OnHint(GameState& s, GameScreen& screen);

// Every timer expiry of the game screen.
void OnTimer(GameState& s, GameScreen& screen, Random rand, UINT id);

// A committed move's removal display and refill, at once: the board is at rest afterwards.
void SettleTurn(GameState& s, GameScreen& screen, Random rand);

// A new game; the turn state at rest for a game that was just restored.
void OnNewGame(GameState& s, GameScreen& screen);
void ClearBoard(GameState& s, GameScreen& screen);
void PutTurnAtRest(GameState& s);

// Starts a timer; one that cannot start is reported in a box, and the game goes on without it.
void SetGameTimer(GameScreen& screen, UINT id, UINT ms);

}
