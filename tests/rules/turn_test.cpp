// SPDX-License-Identifier: MIT
// Tests of the turn sequencer on a manual clock: the timeline of a turn, re-entrant expiries, new games and hints
// mid-turn.
#include "platform/base/crt_rand.h"

#include "fake_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace rules;

using Times = std::vector<std::int64_t>;

int TileCount(const FakeScreen& g)
{
    int n = 0;
    for (CellValue v : g.state.m_nCell)
        n += v != 0;
    return n;
}

TEST(Turn, TimelineOfOneTurn)
{
    struct Case {
        const char* name;
        const char* board;
        int tap;
        std::int64_t refill;
        bool removes;
    };
    const Case cases[] = {
        { "slide that removes two", "..4... ...... ..4... ...... ...... ......", 2, 740, true },
        { "slide that removes nothing", "..4... ...... ...... ...... ...... ......", 2, 540, false },
        { "tile lost off the board", "...... ...... ...... ...... ...... ..4...", 32, 540, false },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        crt::srand(1);
        FakeScreen g;
        const Board before = ParseBoard(k.board);
        g.LoadBoard(before);
        ASSERT_TRUE(TapCell(g.state, g, k.tap));
        EXPECT_TRUE(g.state.m_bMoving);

        // Value 4 glides down: 6, 6, 6, 6 and 8 pixels.
        const CPoint home = CellHome(k.tap);
        for (int offset : { 6, 12, 18, 24, 32 }) {
            g.Advance(40);
            EXPECT_EQ(g.cells[k.tap].rect.TopLeft(), CPoint(home.x, home.y + offset)) << "T=" << g.clock.Now();
            EXPECT_FALSE(TapCell(g.state, g, k.tap));
        }
        EXPECT_TRUE(g.state.m_bMoveDone);
        EXPECT_EQ(g.GetBoard(), before);
        g.Advance(39);
        EXPECT_EQ(g.GetBoard(), before);
        g.Advance(1);
        EXPECT_NE(g.GetBoard(), before);
        EXPECT_TRUE(g.state.m_bSettling);
        EXPECT_EQ(g.cells[k.tap].rect.TopLeft(), home);
        EXPECT_FALSE(g.Running(kTimerMove));

        g.Advance(int(k.refill - 240 - 1));
        EXPECT_EQ(g.state.m_nMoves, 0);
        EXPECT_FALSE(TapCell(g.state, g, k.tap));
        const int tiles = TileCount(g);
        g.Advance(1);
        EXPECT_EQ(g.state.m_nMoves, 1);
        EXPECT_EQ(TileCount(g), tiles + 2);
        EXPECT_FALSE(g.state.m_bSettling);
        EXPECT_TRUE(g.Running(kTimerIdle));

        EXPECT_EQ(g.TimesOf(Sound(IDR_SOUND_MOVE)), Times { 40 });
        EXPECT_EQ(g.TimesOf(Sound(IDR_SOUND_REMOVE)), k.removes ? Times { 240 } : Times {});
        EXPECT_EQ(g.TimesOf(Sound(IDR_SOUND_REFILL)), Times { k.refill });
        EXPECT_EQ(g.TimesOf("hide 14"), k.removes ? (Times { 240, 440 }) : Times {});
        EXPECT_EQ(g.TimesOf("stop 4"), Times { 440 });
        EXPECT_EQ(g.TimesOf("start 5 10000"), Times { k.refill });
        // The board is at rest once, after its refill, and not while the move or its removal runs.
        EXPECT_EQ(g.TimesOf("rest"), Times { k.refill });
    }
}

TEST(Turn, AnotherTimerStepsTheMoveEarly)
{
    FakeScreen g;
    g.LoadBoard(ParseBoard("...... ...... ..2... ...... ...... ......"));
    g.Start(kTimerIdle, 50);
    ASSERT_TRUE(TapCell(g.state, g, 14));
    g.Advance(50);
    EXPECT_TRUE(g.hintButton);
    EXPECT_EQ(g.cells[14].rect.left, 91 + 12);
    g.Advance(110);
    EXPECT_EQ(g.cells[14].rect.left, 91 + 32);  // the fifth step at 160, still one pitch
    EXPECT_TRUE(g.state.m_bMoveDone);
    g.Advance(39);
    EXPECT_EQ(g.state.m_nCell[14], 2);
    g.Advance(1);
    EXPECT_EQ(g.state.m_nCell[15], 2);
    EXPECT_EQ(g.cells[14].rect.left, 91);
    EXPECT_EQ(g.TimesOf("move 14 " + std::to_string(91 + 32) + ",82"), Times { 160 });
}

TEST(Turn, GameEndsInsideTheRefillWhileItsTimerRuns)
{
    // A full board but for the tile about to leave: the first new tile fills it, the second ends the game.
    FakeScreen g;
    g.LoadBoard(ParseBoard("143434 434343 343434 434343 343434 434343"));
    g.modalMs = 700;
    ASSERT_TRUE(TapCell(g.state, g, 0));
    g.Advance(540);
    EXPECT_TRUE(g.state.m_bGameOver);
    EXPECT_EQ(g.TimesOf(Sound(IDR_SOUND_REFILL)), Times { 540 });
    EXPECT_EQ(g.TimesOf("insert record"), Times { 540 });
    // The end is told before the dialogs open, and a finished board never comes to rest, not even when the
    // refill's timer runs again during them.
    const auto ended = std::find(g.log.begin(), g.log.end(), "T=540 ended");
    EXPECT_LT(ended, std::find(g.log.begin(), g.log.end(), "T=540 insert record"));
    EXPECT_EQ(g.endings, 1);
    EXPECT_EQ(g.rests, 0);
    EXPECT_EQ(g.TimesOf("game over 5"), Times { 1240 });
    // The refill's own timer came round during the dialog and ran a second, silent refill.
    EXPECT_EQ(g.state.m_nMoves, 2);
    EXPECT_EQ(g.TimesOf("stop 2"), (Times { 840, 1940 }));
    EXPECT_EQ(g.TimesOf("start 5 10000"), (Times { 840, 1940 }));
    EXPECT_EQ(g.insertRecords, 1);
    EXPECT_EQ(g.gameOverDialogs, 1);
    EXPECT_FALSE(g.state.m_bSettling);
    EXPECT_FALSE(g.Running(kTimerRefill));
    EXPECT_EQ(TileCount(g), 36);

    // After the end the idle countdown only stops itself.
    g.Advance(10000);
    EXPECT_FALSE(g.Logged("toolbar"));
    EXPECT_FALSE(g.Running(kTimerIdle));
    EXPECT_FALSE(TapCell(g.state, g, 1));
}

TEST(Turn, TimerThatCannotStartIsReportedAndTheMoveCommitsOnce)
{
    FakeScreen g;
    g.LoadBoard(ParseBoard("..4... ...... ..4... ...... ...... ......"));
    g.failingTimers = { kTimerRefill };
    g.modalMs = 200;  // timer 1 keeps expiring while the box is open
    ASSERT_TRUE(TapCell(g.state, g, 2));
    g.Advance(1000);
    EXPECT_EQ(g.boxes, 1);
    EXPECT_TRUE(g.Logged("box \"Cannot install timer\" \"Error message\" 16"));
    EXPECT_EQ(g.state.m_nRemoved, 2);
    EXPECT_EQ(g.state.m_nScore, 10);
    EXPECT_EQ(g.TimesOf(Sound(IDR_SOUND_REMOVE)), Times { 240 });
    EXPECT_FALSE(g.Running(kTimerMove));
}

struct Moment {
    const char* name;
    bool hint;  // a hint blinking instead of a move
    int at;     // ms after the tap or the hint
};
const Moment kMoments[] = {
    { "animating", false, 100 },       { "awaiting the commit", false, 220 },
    { "removal on show", false, 300 }, { "awaiting the refill", false, 600 },
    { "blinking", true, 300 },
};
// Cell 2 removes itself and 14. The 1 in cell 24 and the 3 in cell 30 stay, so a hint still finds
// a move afterwards.
const char* const kRemovingBoard = "..4... ...... ..4... ...... 1..... 3.....";

TEST(Turn, NewGameCancelsWhatIsUnderWay)
{
    for (const Moment& m : kMoments) {
        SCOPED_TRACE(m.name);
        FakeScreen g;
        g.LoadBoard(ParseBoard(kRemovingBoard));
        g.state.m_nScore = 500;
        if (m.hint)
            OnHint(g.state, g);
        else
            ASSERT_TRUE(TapCell(g.state, g, 2));
        g.Advance(m.at);
        OnNewGame(g.state, g);
        const size_t logged = g.log.size();
        const int rests = g.rests;
        g.Advance(3000);

        // The new board is at rest once, after its fill; the cancelled turn never comes to rest.
        EXPECT_EQ(g.rests, rests + 1);
        EXPECT_EQ(g.TimesOf("rest").back(), m.at + 100);

        EXPECT_EQ(TileCount(g), 25);
        EXPECT_EQ(g.state.m_nMoves, 0);
        EXPECT_EQ(g.state.m_nScore, 0);
        for (int c = 0; c < 36; ++c) {
            const CPoint home = CellHome(c);
            EXPECT_EQ(g.cells[c].rect, CRect(home.x, home.y, home.x + 30, home.y + 30)) << "cell " << c;
            EXPECT_EQ(g.cells[c].visible, g.state.m_nCell[c] != 0) << "cell " << c;
            if (g.state.m_nCell[c]) {
                EXPECT_EQ(g.cells[c].picture, g.state.m_nCell[c]) << "cell " << c;
            }
        }
        for (int s : g.state.m_nRemovedCells)
            EXPECT_EQ(s, -1);
        // The next move starts from home, not from where the cancelled one left its views.
        EXPECT_EQ(g.state.m_ptMove, CPoint());
        EXPECT_FALSE(g.hint.visible);
        EXPECT_EQ(g.state.m_nHintBlinks, -1);
        for (size_t i = logged; i < g.log.size(); ++i)
            EXPECT_EQ(g.log[i].find("hint show"), std::string::npos) << g.log[i];
        for (UINT id : { 1u, 2u, 4u, 6u })
            EXPECT_FALSE(g.Running(id)) << "timer " << id;

        int tile = 0;
        while (g.state.m_nCell[tile] == 0)
            ++tile;
        EXPECT_TRUE(TapCell(g.state, g, tile));
    }
}

TEST(Turn, HintDuringATurnLeavesTheMoveAlone)
{
    // The same turn without a hint is the reference; the generator restarts for both runs.
    crt::srand(1);
    FakeScreen plain;
    plain.LoadBoard(ParseBoard(kRemovingBoard));
    ASSERT_TRUE(TapCell(plain.state, plain, 2));
    plain.Advance(1000);

    for (const Moment& m : kMoments) {
        if (m.hint)
            continue;
        SCOPED_TRACE(m.name);
        crt::srand(1);
        FakeScreen g;
        g.LoadBoard(ParseBoard(kRemovingBoard));
        ASSERT_TRUE(TapCell(g.state, g, 2));
        g.Advance(m.at);
        const int sel = g.state.m_nSel, target = g.state.m_nTarget, dx = g.state.m_nDx, dy = g.state.m_nDy;
        const bool free = g.state.m_bTargetFree;
        OnHint(g.state, g);
        EXPECT_NE(g.state.m_nHintCell, -1);
        EXPECT_EQ(g.state.m_nSel, sel);
        EXPECT_EQ(g.state.m_nTarget, target);
        EXPECT_EQ(g.state.m_nDx, dx);
        EXPECT_EQ(g.state.m_nDy, dy);
        EXPECT_EQ(g.state.m_bTargetFree, free);
        g.Advance(1000 - m.at);

        EXPECT_EQ(g.GetBoard(), plain.GetBoard());
        EXPECT_EQ(g.cells, plain.cells);
        EXPECT_EQ(g.state.m_nScore, plain.state.m_nScore);
        EXPECT_EQ(g.state.m_nRemoved, plain.state.m_nRemoved);
        EXPECT_EQ(g.state.m_nMoves, 1);
    }
}

}
