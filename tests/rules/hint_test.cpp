// SPDX-License-Identifier: MIT
// Tests of the hint: which cell it marks, that its trial moves leave the game alone, and the marker's blinking.
#include "platform/base/crt_rand.h"

#include "fake_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace rules;

// The highest removal count wins. At equal counts a slide or a move off the board gives way only
// to a swap, a weak swap does not displace a strong one, and a later strong swap replaces an
// earlier one. In the fifth board cell 0 swaps but removes nothing; the slide from cell 2 then
// raises the count to 2 and clears that preference, which lets the weak swap at 33 win.
TEST(Hint, ChoosesByCountThenKindOfMove)
{
    struct Case {
        const char* name;
        const char* board;
        int marked;
    };
    // The first four boards grow one from the other, each adding a better move of the same count (2).
    const Case cases[] = {
        { "slides tie: the lowest cell", "4..4.. ...... 4..4.. ...... ...... ......", 0 },
        { "a weak swap beats the slides", "4..4.. ...... 4..4.. ...... ...63. ...3..", 33 },
        { "a strong swap beats a later weak one", "4..4.. .....4 4..4.1 .....4 ...63. ...3..", 11 },
        { "the later strong swap wins", "4..4.. .....4 4..4.1 .....4 ..263. .6.3..", 31 },
        { "a greater count forgets an earlier strong swap", "4.4... 2..... ..4... ...... ...63. ...3..", 33 },
        { "moves off the board tie: the lowest cell", "1....2 ...... ..21.. ...... ...... ......", 0 },
        { "three beats two and a move off the board", "1.4... .4.... ..4... ...... ...... ......", 2 },
        { "eight in one swap", "...... ..52.. .5252. ..52.. ...... ......", 14 },
        { "nothing removed: the later swap", "...... ...... ..21.. ...... ...... ......", 15 },
        { "nothing removed and no swap: no mark", "...... ...... ..2... ...... ...... ......", -1 },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FakeScreen g;
        g.LoadBoard(ParseBoard(k.board));
        ASSERT_TRUE(HoldsInvariant(g.GetBoard()));
        OnHint(g.state, g);
        EXPECT_EQ(g.state.m_nHintCell, k.marked);
        // m_nHintBlinks is -1 while no marker is active and 0 when blinking starts. Without a
        // mark, neither the timer nor the marker's view may be touched.
        EXPECT_EQ(g.Running(kTimerBlink), k.marked != -1);
        EXPECT_EQ(g.state.m_nHintBlinks, k.marked != -1 ? 0 : -1);
        EXPECT_EQ(g.Logged("hint"), k.marked != -1);
        EXPECT_EQ(g.GetBoard(), ParseBoard(k.board));
    }
}

TEST(Hint, TrialCountsWhatTheMoveRemovesInPlay)
{
    // Checks the trial against real play on random opening boards. All trials of a seed share one
    // state, so a trial that left something behind would also upset the counts of later cells.
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        crt::srand(seed);
        FakeScreen g;
        OnNewGame(g.state, g);
        g.Advance(100);
        for (int i = 0; i < 36; ++i) {
            // An empty cell has no move, and TapCell would return false for it.
            if (g.state.m_nCell[i] == 0)
                continue;
            // Each move is played on its own screen, at rest on a copy of the board. After 240 ms,
            // five 40 ms steps and the expiry that settles the move, m_nChain holds the number
            // removed.
            FakeScreen play;
            play.LoadBoard(g.GetBoard());
            ASSERT_TRUE(TapCell(play.state, play, i));
            play.Advance(240);
            EXPECT_EQ(TryMove(g.state, i).count, play.state.m_nChain) << "cell " << i;
        }
    }
}

TEST(Hint, TrialMovesLeaveTheGameUntouched)
{
    // Asked while a removal is on show: the list, the board, the counters and the views all stay.
    FakeScreen g;
    // Tapping cell 2 slides its tile to 8 and removes 14, 7, 9 and 8, which adds 40 to the score
    // of 70. Only cells 24 and 30 stay filled: 24 moves off the board for a count of 1, while 30
    // would swap with it and remove nothing, so 24 is marked.
    g.LoadBoard(ParseBoard("..4... .4.4.. ..4... ...... 1..... 3....."));
    g.state.m_nScore = 70;
    g.state.m_strScore = u"70";
    ASSERT_TRUE(TapCell(g.state, g, 2));
    g.Advance(240);
    ASSERT_EQ(g.state.m_nRemovedCells[3], 8);

    const Board board = g.GetBoard();
    const auto cells = g.cells;
    int list[8];
    std::copy(std::begin(g.state.m_nRemovedCells), std::end(g.state.m_nRemovedCells), list);
    const size_t logged = g.log.size();

    OnHint(g.state, g);
    EXPECT_EQ(g.state.m_nHintCell, 24);
    EXPECT_EQ(g.GetBoard(), board);
    EXPECT_EQ(g.cells, cells);
    EXPECT_TRUE(std::equal(std::begin(list), std::end(list), g.state.m_nRemovedCells));
    EXPECT_EQ(g.state.m_nScore, 110);
    EXPECT_EQ(g.state.m_nRemoved, 4);
    EXPECT_EQ(g.state.m_strScore.ToUtf8(), "110");
    EXPECT_EQ(g.state.m_strRemoved.ToUtf8(), "4");
    EXPECT_FALSE(g.state.m_bSimulate);
    // Comparing everything logged since the snapshot proves that the trial moves sent no picture,
    // counter, sound or timer request of their own.
    const std::vector<std::string> added(g.log.begin() + static_cast<long>(logged), g.log.end());
    EXPECT_EQ(added,
              (std::vector<std::string> { "T=240 hint move 27,146", "T=240 hint picture 1", "T=240 start 6 250" }));
}

TEST(Hint, MarkerBlinksThreeTimesAndAgainOnASecondHint)
{
    // The lone tile in cell 35 points right, off the board, so it is the only candidate. The timer
    // expires every 250 ms and alternately shows and hides the marker, six times in all.
    FakeScreen g;
    g.LoadBoard(ParseBoard("...... ...... ...... ...... ...... .....2"));
    OnHint(g.state, g);
    EXPECT_EQ(g.hint.rect, CRect(187, 178, 217, 208));
    EXPECT_EQ(g.hint.picture, 2);
    EXPECT_FALSE(g.hint.visible);
    EXPECT_FALSE(TapCell(g.state, g, 35));  // taps wait for the blinking

    g.Advance(1500);
    EXPECT_EQ(g.TimesOf("hint show"), (std::vector<std::int64_t> { 250, 750, 1250 }));
    EXPECT_EQ(g.TimesOf("hint hide"), (std::vector<std::int64_t> { 500, 1000, 1500 }));
    EXPECT_EQ(g.state.m_nHintBlinks, -1);
    EXPECT_FALSE(g.Running(kTimerBlink));
    EXPECT_FALSE(g.hint.visible);

    g.log.clear();
    OnHint(g.state, g);
    // The second round starts at 1500, so by 2300 the marker has been hidden at 2000 and shown
    // again at 2250.
    g.Advance(800);
    ASSERT_TRUE(g.hint.visible);
    OnHint(g.state, g);  // while shown: the count starts again
    EXPECT_EQ(g.state.m_nHintBlinks, 0);
    g.Advance(1500);
    // The hide at 2000 belongs to the interrupted round. The new hint at 2300 restarts the timer
    // too, giving three full blinks that end at 2800, 3300 and 3800.
    EXPECT_EQ(g.TimesOf("hint hide"), (std::vector<std::int64_t> { 2000, 2800, 3300, 3800 }));
    EXPECT_EQ(g.state.m_nHintBlinks, -1);
    EXPECT_TRUE(TapCell(g.state, g, 35));
}

}
