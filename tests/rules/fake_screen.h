// SPDX-License-Identifier: MIT
// A recording stand-in for the game screen that owns a game state, as the real one does: cell views, hint marker,
// timers on a manual clock, and modal requests.
#pragma once

#include "platform/base/crt_rand.h"
#include "rules/game_rules.h"
#include "tests/support/manual_clock.h"

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

using Board = std::array<CellValue, 36>;

// Six rows of six characters: '.' is an empty cell, '1' to '8' a tile.
inline Board ParseBoard(const char* rows)
{
    Board b {};
    int i = 0;
    // A character that is neither '.' nor '1' to '8' takes no cell, which lets spaces part the
    // rows. A mistyped '9' would be skipped too and move every later tile one cell forward. A
    // short string leaves the remaining cells empty, and text after the 36th cell is ignored.
    for (const char* p = rows; *p && i < 36; ++p) {
        if (*p == '.')
            b[i++] = 0;
        else if (*p >= '1' && *p <= '8')
            b[i++] = *p - '0';
    }
    return b;
}

// The log entry of a sound cue.
inline std::string Sound(UINT id)
{
    return "sound " + std::to_string(id);
}

// True if no two tiles side by side or one above the other are equal. Diagonal neighbours may be
// equal, and empty cells match nothing.
inline bool HoldsInvariant(const Board& b)
{
    // Looking only right and down meets each pair once.
    for (int i = 0; i < 36; ++i) {
        if (b[i] == 0)
            continue;
        // The last column has no right neighbour. Without this test cell 5 would be compared with
        // cell 6, which starts the next row.
        if (i % 6 != 5 && b[i + 1] == b[i])
            return false;
        // Cell 29 is the last with a row below it; going further would read past cell 35.
        if (i <= 29 && b[i + 6] == b[i])
            return false;
    }
    return true;
}

class FakeScreen : public rules::GameScreen {
public:
    // Lies outside 0 to 8, so a removal picture cannot be mistaken for a tile's.
    static constexpr int kFire = -1;

    struct View {
        CRect rect;
        bool visible = true;
        int picture = 0;  // 0 none, 1 to 8 a tile (or highlight), kFire the removal picture
        bool operator==(const View&) const = default;
    };

    rules::GameState state;
    std::array<View, 36> cells;
    View hint;
    testsupport::ManualClock clock;
    // Must stay below clock: members are initialised in the order of declaration, and the timers
    // are built from the clock.
    testsupport::ManualTimers timers { clock };
    std::vector<std::string> log;  // "T=<ms> <event>"

    std::set<UINT> failingTimers;
    int modalMs = 0;  // clock time that passes while a modal request is open
    bool newRecord = false;
    int boxes = 0;
    int insertRecords = 0;
    int offeredScore = -1;  // the score of the last InsertRecord
    int recordDialogs = 0;
    int gameOverDialogs = 0;
    int counterUpdates = 0;
    int rests = 0;
    int endings = 0;
    bool hintButton = false;

    // Not copied: the timers run on this screen's own clock.
    FakeScreen(const FakeScreen&) = delete;
    FakeScreen& operator=(const FakeScreen&) = delete;

    FakeScreen()
    {
        for (int c = 0; c < 36; ++c) {
            const CPoint p = rules::CellHome(c);
            cells[c].rect = CRect(p.x, p.y, p.x + 30, p.y + 30);
        }
        hint.visible = false;
        hint.rect = CRect(0, 0, 30, 30);
    }

    Board GetBoard() const
    {
        Board b;
        for (int i = 0; i < 36; ++i)
            b[i] = state.m_nCell[i];
        return b;
    }

    // A game at rest on this board, with its views as a restore leaves them.
    void LoadBoard(const Board& b)
    {
        for (int i = 0; i < 36; ++i) {
            state.m_nCell[i] = b[i];
            cells[i].picture = b[i];
            cells[i].visible = b[i] != 0;
        }
        rules::PutTurnAtRest(state);
    }

    // A timer started by the screen itself, as start-up starts the idle countdown.
    void Start(UINT id, UINT ms) { StartTimer(id, ms); }

    bool Running(UINT id) const { return timers.Running(id); }

    // Delivers every expiry due up to time t, earliest first, timers due together in start order.
    void RunUntil(std::int64_t t)
    {
        timers.RunUntil(t, [this](UINT id) { rules::OnTimer(state, *this, crt::rand, id); });
    }
    void Advance(int ms) { RunUntil(clock.Now() + ms); }

    // Times of the logged events that are exactly `event`.
    std::vector<std::int64_t> TimesOf(const std::string& event) const
    {
        std::vector<std::int64_t> times;
        for (const std::string& line : log) {
            // In "T=540 hide 14" the first space is at 5, so the time is the 3 characters from 2
            // on and the event is the rest. The whole event must match: "hide 1" does not find
            // "hide 14".
            const auto space = line.find(' ');
            if (line.substr(space + 1) == event)
                times.push_back(std::stoll(line.substr(2, space - 2)));
        }
        return times;
    }

    bool Logged(const std::string& prefix) const
    {
        for (const std::string& line : log) {
            // Compares only as many characters as the prefix has, so "hint" finds "hint move
            // 27,146" as well as "hint show".
            if (line.compare(line.find(' ') + 1, prefix.size(), prefix) == 0)
                return true;
        }
        return false;
    }

    // The requests, each noted in the log.
    void Note(const std::string& event) { log.push_back("T=" + std::to_string(clock.Now()) + " " + event); }
    void Modal()
    {
        // Timers keep expiring while a box is open, as they do under a real message loop. With
        // modalMs 0 the request closes at once.
        if (modalMs > 0)
            RunUntil(clock.Now() + modalMs);
    }

    void SetCellPicture(int cell, CellValue value) override
    {
        cells.at(cell).picture = value;
        Note("picture " + std::to_string(cell) + " " + std::to_string(value));
    }
    void SetCellFire(int cell) override
    {
        cells.at(cell).picture = kFire;
        Note("fire " + std::to_string(cell));
    }
    void ShowCell(int cell) override
    {
        cells.at(cell).visible = true;
        Note("show " + std::to_string(cell));
    }
    void HideCell(int cell) override
    {
        cells.at(cell).visible = false;
        Note("hide " + std::to_string(cell));
    }
    void MoveCell(int cell, int x, int y) override
    {
        cells.at(cell).rect = CRect(x, y, x + 30, y + 30);
        Note("move " + std::to_string(cell) + " " + std::to_string(x) + "," + std::to_string(y));
    }
    void MoveHint(int x, int y) override
    {
        hint.rect = CRect(x, y, x + 30, y + 30);
        Note("hint move " + std::to_string(x) + "," + std::to_string(y));
    }
    void SetHintPicture(CellValue value) override
    {
        hint.picture = value;
        Note("hint picture " + std::to_string(value));
    }
    void ShowHint() override
    {
        hint.visible = true;
        Note("hint show");
    }
    void HideHint() override
    {
        hint.visible = false;
        Note("hint hide");
    }
    bool StartTimer(UINT id, UINT ms) override
    {
        if (failingTimers.count(id))
            return false;
        timers.Start(id, ms);
        Note("start " + std::to_string(id) + " " + std::to_string(ms));
        return true;
    }
    void StopTimer(UINT id) override
    {
        timers.Stop(id);
        Note("stop " + std::to_string(id));
    }
    void PlaySoundCue(UINT id) override { Note(Sound(id)); }
    void UpdateCounters() override
    {
        ++counterUpdates;
        Note("counters " + state.m_strRemoved.ToUtf8() + " " + state.m_strScore.ToUtf8());
    }
    void ResetMenuBar() override
    {
        hintButton = false;
        Note("menubar");
    }
    void LoadHintToolbar() override
    {
        hintButton = true;
        Note("toolbar");
    }
    void ShowErrorBox(const CString& text, const CString& caption, UINT type) override
    {
        ++boxes;
        Note("box \"" + text.ToUtf8() + "\" \"" + caption.ToUtf8() + "\" " + std::to_string(type));
        Modal();
    }
    bool InsertRecord(int score) override
    {
        ++insertRecords;
        offeredScore = score;
        Note("insert record");
        Modal();
        return newRecord;
    }
    void OnRecords() override
    {
        ++recordDialogs;
        Note("records");
        Modal();
    }
    void ShowGameOver(const CString& score) override
    {
        ++gameOverDialogs;
        Note("game over " + score.ToUtf8());
        Modal();
    }
    void TurnAtRest() override
    {
        ++rests;
        Note("rest");
    }
    void GameEnded() override
    {
        ++endings;
        Note("ended");
    }
};
