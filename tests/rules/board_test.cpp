// SPDX-License-Identifier: MIT
// Tests of spawning: the new tile's cell and value, a full board ending the game, the opening fill and refills.
#include "platform/base/crt_rand.h"

#include "fake_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace rules;

int TileCount(const FakeScreen& g)
{
    // Counts cells in the state, not visible views, so a tile whose view was never shown still
    // counts.
    int n = 0;
    for (CellValue v : g.state.m_nCell)
        n += v != 0;
    return n;
}

// A full board that keeps the rules: rows of alternating up and down arrows.
const char* const kFullBoard = "343434 434343 343434 434343 343434 434343";

TEST(Spawn, LastEmptyCellGetsAValueUnlikeItsNeighbours)
{
    // Cell 14's neighbours hold 1 to 4 and every other cell is taken, so only 5 to 8 may land there.
    const Board b = ParseBoard("565656 781878 53.456 782878 565656 787878");
    ASSERT_TRUE(HoldsInvariant(b));
    // Forty seeds give the generator different sequences, so a draw that matches a neighbour comes
    // up in some runs and has to be rejected. The cell is forced to 14, while the value may be any
    // of 5 to 8.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        crt::srand(seed);
        FakeScreen g;
        Board open = b;
        g.LoadBoard(open);
        SpawnTile(g.state, g, crt::rand);
        EXPECT_EQ(g.state.m_nSel, 14);
        EXPECT_GE(g.state.m_nCell[14], 5);
        EXPECT_TRUE(HoldsInvariant(g.GetBoard()));
        EXPECT_EQ(g.cells[14].picture, g.state.m_nCell[14]);
        EXPECT_TRUE(g.cells[14].visible);
        EXPECT_FALSE(g.state.m_bGameOver);
    }
}

TEST(Spawn, FullBoardEndsTheGameOnce)
{
    // InsertRecord's result picks the dialog: true leads to the records list, false to the
    // game-over box. Both paths must leave the same final state.
    for (bool record : { false, true }) {
        SCOPED_TRACE(record ? "new record" : "no record");
        FakeScreen g;
        g.LoadBoard(ParseBoard(kFullBoard));
        g.state.m_nScore = 1234;
        g.state.m_strScore = u"1234";
        g.newRecord = record;
        // On a full board PlaceRandomTile returns -1 for "no cell". The second SpawnTile below
        // finds the game already over and must not offer the score again, so the insertRecords
        // count of 1 covers all three calls.
        EXPECT_EQ(PlaceRandomTile(g.state, g, crt::rand), -1);
        SpawnTile(g.state, g, crt::rand);
        SpawnTile(g.state, g, crt::rand);
        EXPECT_EQ(g.state.m_nSel, -1);
        EXPECT_TRUE(g.state.m_bGameOver);
        EXPECT_EQ(g.insertRecords, 1);
        EXPECT_EQ(g.offeredScore, 1234);
        EXPECT_EQ(g.recordDialogs, record ? 1 : 0);
        EXPECT_EQ(g.gameOverDialogs, record ? 0 : 1);
        if (!record) {
            EXPECT_TRUE(g.Logged("game over 1234"));
        }
        EXPECT_EQ(g.GetBoard(), ParseBoard(kFullBoard));
    }
}

TEST(Spawn, NewGameOpensWith25TilesAfter100Ms)
{
    for (unsigned seed : { 1u, 7u, 123456u }) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        crt::srand(seed);
        FakeScreen g;
        OnNewGame(g.state, g);
        EXPECT_EQ(g.state.m_strScore.ToUtf8(), "0");
        EXPECT_EQ(g.state.m_strRemoved.ToUtf8(), "0");
        // Stopping at 99 ms and then adding 1 pins the delay exactly: the whole fill arrives in
        // one expiry, not tile by tile.
        g.Advance(99);
        EXPECT_EQ(TileCount(g), 0);
        g.Advance(1);
        EXPECT_EQ(TileCount(g), 25);
        EXPECT_TRUE(HoldsInvariant(g.GetBoard()));
        for (int c = 0; c < 36; ++c) {
            EXPECT_EQ(g.cells[c].visible, g.state.m_nCell[c] != 0) << "cell " << c;
            // The picture is compared only for filled cells; an empty cell's view is hidden, so
            // its picture does not matter.
            if (g.state.m_nCell[c]) {
                EXPECT_EQ(g.cells[c].picture, g.state.m_nCell[c]) << "cell " << c;
            }
        }
        EXPECT_FALSE(g.Running(kTimerFill));
        EXPECT_FALSE(g.Logged("sound"));
    }
}

TEST(Spawn, FreshGeneratorDealsTheSameOpeningBoard)
{
    // The board every start opens with, worked out from the generator by a separate script.
    const Board expected = ParseBoard("8.6.74 .7.317 ..32.5 6.28.4 234.42 7.6754");
    // Reseeding with 1 must reproduce the board in both runs, so nothing may carry over from an
    // earlier game. The comparison also fixes the order and number of draws: one extra call to the
    // generator during the fill shifts what follows.
    for (int run = 0; run < 2; ++run) {
        crt::srand(1);
        FakeScreen g;
        OnNewGame(g.state, g);
        g.Advance(100);
        EXPECT_EQ(g.GetBoard(), expected) << "run " << run;
    }
}

// The first seed from 1 on whose first draw satisfies the condition.
unsigned SeedWhere(const std::function<bool(int)>& first)
{
    // The search itself consumes draws, so the caller must seed again with the result before using
    // it. There is no upper limit: a condition that no first draw meets would keep the loop
    // running.
    for (unsigned seed = 1;; ++seed) {
        crt::srand(seed);
        if (first(crt::rand()))
            return seed;
    }
}

TEST(Refill, TwoOrThreeTilesByTheTurnCount)
{
    struct Case {
        const char* name;
        int movesBefore;
        std::function<bool(int)> firstDraw;
        int tiles;
    };
    // The refill takes its first draw modulo the turn count, this turn included, and adds two
    // tiles below 25, otherwise three. With 24 earlier moves the remainder is at most 24, hence
    // always two. The last two rows tell 100 apart from its neighbours: a draw of 199 leaves 99 by
    // 100 but 1 by 99, and 3000 leaves 0 by 100 but 30 by 99 and 71 by 101.
    const Case cases[] = {
        { "early turns always add two", 24, [](int r) { return r % 25 == 24; }, 2 },
        { "remainder 24 adds two", 99, [](int r) { return r % 100 == 24; }, 2 },
        { "remainder 25 adds three", 99, [](int r) { return r % 100 == 25; }, 3 },
        { "the count includes this turn", 99, [](int r) { return r % 100 >= 25 && r % 99 < 25; }, 3 },
        { "and only this turn", 99, [](int r) { return r % 100 < 25 && r % 99 >= 25 && r % 101 >= 25; }, 2 },
    };
    for (const Case& k : cases) {
        const unsigned seed = SeedWhere(k.firstDraw);
        SCOPED_TRACE(std::string(k.name) + ", seed " + std::to_string(seed));
        crt::srand(seed);
        FakeScreen g;
        g.LoadBoard(Board {});
        g.state.m_nMoves = k.movesBefore;
        g.state.m_bSettling = true;
        // Calling the handler directly skips the move and removal that normally come first, so the
        // refill's draw is the first after seeding.
        OnTimer(g.state, g, crt::rand, kTimerRefill);
        EXPECT_EQ(TileCount(g), k.tiles);
        EXPECT_EQ(g.state.m_nMoves, k.movesBefore + 1);
        EXPECT_FALSE(g.state.m_bSettling);
        EXPECT_EQ(g.TimesOf(Sound(IDR_SOUND_REFILL)).size(), 1u);
    }
}

}
