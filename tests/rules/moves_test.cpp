// SPDX-License-Identifier: MIT
// Tests of moving one tile: targets and borders, the board and views after a move, matches and points.
#include "fake_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace rules;

// Rows grow downwards and columns to the right. kArrow is indexed directly by tile value, so entry
// 0, the empty cell, is only a filler.
struct Step {
    int dr;
    int dc;
};
// Row and column change of each value, as the player sees the arrows.
constexpr Step kArrow[9] = { {}, { 0, -1 }, { 0, 1 }, { -1, 0 }, { 1, 0 }, { -1, -1 }, { -1, 1 }, { 1, 1 }, { 1, -1 } };

// A tap outside the board changes nothing; one on an empty cell only selects it, and the hint button stays;
// one on a tile removes the hint button before its move starts.
TEST(Move, TapSelectsThenMovesOnlyATile)
{
    FakeScreen g;
    g.LoadBoard(ParseBoard("..4... ...... ...... ...... ...... ......"));
    // A selection other than -1 shows that the tap outside the board leaves it alone instead of
    // clearing it.
    g.state.m_nSel = 7;
    EXPECT_FALSE(TapCell(g.state, g, -1));
    EXPECT_EQ(g.state.m_nSel, 7);
    EXPECT_FALSE(TapCell(g.state, g, 0));
    EXPECT_EQ(g.state.m_nSel, 0);
    EXPECT_TRUE(g.log.empty());

    EXPECT_TRUE(TapCell(g.state, g, 2));
    EXPECT_EQ(g.state.m_nSel, 2);
    EXPECT_TRUE(g.state.m_bMoving);
    // The order matters as much as the content: the menu bar is reset first, then timer 1 starts
    // with its 40 ms step.
    const std::vector<std::string> started { "T=0 menubar", "T=0 start 1 40" };
    EXPECT_EQ(g.log, started);
}

TEST(Move, EveryValueFromCornersEdgesAndInside)
{
    // Corners, one cell of each edge, and an inner cell.
    for (int cell : { 0, 5, 30, 35, 2, 32, 12, 17, 14 }) {
        // The expected target is worked out by row and column, not by index, so a wrap shows up.
        // From cell 5, value 2 leads to column 6 and must give -1, although index 6 is a real cell
        // at the start of the next row.
        for (int v = 1; v <= 8; ++v) {
            SCOPED_TRACE("cell " + std::to_string(cell) + " value " + std::to_string(v));
            const int row = cell / 6 + kArrow[v].dr;
            const int col = cell % 6 + kArrow[v].dc;
            const bool onBoard = row >= 0 && row < 6 && col >= 0 && col < 6;
            const int target = onBoard ? row * 6 + col : -1;

            FakeScreen g;
            Board b {};
            b[cell] = v;
            g.LoadBoard(b);
            ASSERT_TRUE(TapCell(g.state, g, cell));
            EXPECT_EQ(g.state.m_nTarget, target);
            // The tile is alone, so its target is free; a target off the board counts as free as
            // well.
            EXPECT_TRUE(g.state.m_bTargetFree);
            // The state keeps the direction with the opposite sign to the arrow: a move to the
            // right has m_nDx of -1.
            EXPECT_EQ(g.state.m_nDx, -kArrow[v].dc);
            EXPECT_EQ(g.state.m_nDy, -kArrow[v].dr);

            // After the five steps the view stands one cell pitch away in the arrow's direction.
            const CPoint home = CellHome(cell);
            g.Advance(200);
            EXPECT_EQ(g.cells[cell].rect.TopLeft(), CPoint(home.x + 32 * kArrow[v].dc, home.y + 32 * kArrow[v].dr));

            // The sixth expiry settles the move. The view that slid goes back to its home cell and
            // is hidden, and the target's own view takes over the picture, so views stay tied to
            // their cells.
            g.Advance(40);
            EXPECT_EQ(g.state.m_nCell[cell], 0);
            EXPECT_EQ(g.cells[cell].rect.TopLeft(), home);
            EXPECT_FALSE(g.cells[cell].visible);
            if (onBoard) {
                EXPECT_EQ(g.state.m_nCell[target], v);
                EXPECT_EQ(g.cells[target].picture, v);
                EXPECT_TRUE(g.cells[target].visible);
                EXPECT_EQ(g.state.m_nRemoved, 0);
            } else {
                EXPECT_EQ(g.state.m_nRemoved, 1);  // lost off the board, never wrapped round
                for (int c = 0; c < 36; ++c)
                    EXPECT_EQ(g.state.m_nCell[c], 0) << "cell " << c;
            }
        }
    }
}

// Cell 15's own arrow points up and left but plays no part: the displaced tile travels opposite to
// the one that was tapped. Afterwards both views are home again and only their pictures have
// changed places.
TEST(Move, SwapViewsPassEachOtherAndTradePictures)
{
    FakeScreen g;
    Board b {};
    b[14] = 2;
    b[15] = 5;
    g.LoadBoard(b);
    ASSERT_TRUE(TapCell(g.state, g, 14));
    EXPECT_FALSE(g.state.m_bTargetFree);
    g.Advance(200);
    EXPECT_EQ(g.cells[14].rect.TopLeft(), CPoint(91 + 32, 82));
    EXPECT_EQ(g.cells[15].rect.TopLeft(), CPoint(123 - 32, 82));
    g.Advance(40);
    EXPECT_EQ(g.cells[14].rect.TopLeft(), CPoint(91, 82));
    EXPECT_EQ(g.cells[15].rect.TopLeft(), CPoint(123, 82));
    EXPECT_EQ(g.state.m_nCell[14], 5);
    EXPECT_EQ(g.state.m_nCell[15], 2);
    EXPECT_EQ(g.cells[14].picture, 5);
    EXPECT_EQ(g.cells[15].picture, 2);
    EXPECT_TRUE(g.cells[14].visible && g.cells[15].visible);
    EXPECT_EQ(g.state.m_nChain, 0);
}

// One move and its expected result. A tile lost off the board counts in chain and points but not
// in removed, because it takes no slot and shows no removal picture.
struct Outcome {
    const char* name;
    const char* board;
    int tap;
    std::vector<int> removed;  // in removal order; also the list's slots
    int chain;
    int points;
    std::vector<std::pair<int, int>> after;  // cells and their values after the move
};

// Within a group the matching neighbours go first, in the order up, down, left, right, and the
// cell itself last; the target's group comes before the source's. In the swap of 14 and 15 that
// gives 9, 21, 16, 15 and then 8, 20, 13, 14. The points fit 5 doubled for each tile after the
// first: 5 for one, 10 for two, 40 for four, 640 for eight. The last case checks cell 5, where a
// wrapped move from cell 6 would land.
TEST(Move, OutcomesRemovalOrderAndPoints)
{
    const Outcome cases[] = {
        { "slide, nothing matches", "..4... ...... ...... ...... ...... ......", 2, {}, 0, 0, { { 2, 0 }, { 8, 4 } } },
        { "slide, one neighbour",
          "..4... ...... ..4... ...... ...... ......",
          2,
          { 14, 8 },
          2,
          10,
          { { 2, 0 }, { 8, 0 }, { 14, 0 } } },
        { "slide, neighbours down, left, right",
          "..4... .4.4.. ..4... ...... ...... ......",
          2,
          { 14, 7, 9, 8 },
          4,
          40,
          { { 8, 0 }, { 7, 0 } } },
        { "swap, both groups, target's first",
          "...... ..52.. .5252. ..52.. ...... ......",
          14,
          { 9, 21, 16, 15, 8, 20, 13, 14 },
          8,
          640,
          { { 14, 0 }, { 15, 0 }, { 9, 0 } } },
        { "swap, only the source group",
          "...... ..5... ..25.. ...... ...... ......",
          14,
          { 8, 14 },
          2,
          10,
          { { 15, 2 }, { 14, 0 } } },
        { "off the board", "...... 1..... ...... ...... ...... ......", 6, {}, 1, 5, { { 6, 0 }, { 5, 0 } } },
    };
    for (const Outcome& k : cases) {
        SCOPED_TRACE(k.name);
        FakeScreen g;
        g.LoadBoard(ParseBoard(k.board));
        ASSERT_TRUE(HoldsInvariant(g.GetBoard()));
        // Starting from non-zero totals shows that the move adds to them. The strings are set to
        // match, since a move without removals must leave them as they are.
        g.state.m_nScore = 100;
        g.state.m_nRemoved = 7;
        g.state.m_strScore = u"100";
        g.state.m_strRemoved = u"7";
        ASSERT_TRUE(TapCell(g.state, g, k.tap));
        g.Advance(240);

        EXPECT_EQ(g.state.m_nChain, k.chain);
        EXPECT_EQ(g.state.m_nScore, 100 + k.points);
        EXPECT_EQ(g.state.m_nRemoved, 7 + (k.chain));
        EXPECT_EQ(g.state.m_strScore.ToUtf8(), std::to_string(100 + k.points));
        EXPECT_EQ(g.state.m_strRemoved.ToUtf8(), std::to_string(7 + k.chain));
        // The counters are refreshed once per move, however many tiles it removes.
        EXPECT_EQ(g.counterUpdates, k.chain ? 1 : 0);
        for (auto [cell, value] : k.after)
            EXPECT_EQ(g.state.m_nCell[cell], value) << "cell " << cell;

        std::vector<int> slots;
        for (int s : g.state.m_nRemovedCells) {
            if (s != -1)
                slots.push_back(s);
        }
        EXPECT_EQ(slots, k.removed);
        // The log gives the order in which the removal pictures were set, which must be the same
        // as the order of the slots.
        std::vector<int> fired;
        for (const std::string& line : g.log) {
            if (line.find(" fire ") != std::string::npos)
                fired.push_back(std::stoi(line.substr(line.rfind(' ') + 1)));
        }
        EXPECT_EQ(fired, k.removed);
        EXPECT_EQ(g.TimesOf(Sound(IDR_SOUND_REMOVE)).size(), k.removed.empty() ? 0u : 1u);

        // The removal display ends with every removed view hidden and the list free.
        g.Advance(200);
        for (int c : k.removed)
            EXPECT_FALSE(g.cells[c].visible) << "cell " << c;
        for (int s : g.state.m_nRemovedCells)
            EXPECT_EQ(s, -1);
    }
}

TEST(Move, EqualSwapOnBrokenBoardRemovesNoEmptyCells)
{
    // Two equal neighbours, as only a saved board can hold: the target's group takes the source.
    FakeScreen g;
    // After the swap both cells still hold 2, so the group of target 15 removes 14 and 15. Source
    // 14 is then empty and must not be matched in its turn: its value 0 equals that of its empty
    // neighbours, and they would be counted and scored as tiles.
    g.LoadBoard(ParseBoard("...... ...... ..22.. ...... ...... ......"));
    ASSERT_TRUE(TapCell(g.state, g, 14));
    g.Advance(240);
    EXPECT_EQ(g.state.m_nChain, 2);
    EXPECT_EQ(g.state.m_nScore, 10);
    EXPECT_EQ(g.state.m_nRemoved, 2);
    EXPECT_EQ(g.state.m_nRemovedCells[0], 14);
    EXPECT_EQ(g.state.m_nRemovedCells[1], 15);
    EXPECT_EQ(g.state.m_nRemovedCells[2], -1);
    for (int c = 0; c < 36; ++c)
        EXPECT_EQ(g.state.m_nCell[c], 0);
}

TEST(Move, RemovalsPastTheEighthWriteNoSlotAndShowNothing)
{
    FakeScreen g;
    g.LoadBoard(ParseBoard("123456 7812.. ...... ...... ...... ......"));
    // Distinct values in m_nSel and m_nTarget make any change by the ten removals visible;
    // RemoveTile must write only to the eight slots and the totals.
    g.state.m_nSel = 35;
    g.state.m_nTarget = 34;
    g.state.m_nChain = 0;
    for (int c = 0; c < 10; ++c)
        RemoveTile(g.state, g, c);
    EXPECT_EQ(g.state.m_nSel, 35);
    EXPECT_EQ(g.state.m_nTarget, 34);
    for (int s = 0; s < 8; ++s)
        EXPECT_EQ(g.state.m_nRemovedCells[s], s);
    EXPECT_EQ(g.state.m_nChain, 10);
    EXPECT_EQ(g.state.m_nRemoved, 10);
    // The ninth and tenth tiles are counted and cleared like the others, but their views are
    // hidden at once. With no slot to remember them, the end of the removal display could not hide
    // them.
    EXPECT_FALSE(g.cells[8].visible);
    EXPECT_FALSE(g.cells[9].visible);
    EXPECT_EQ(g.TimesOf(Sound(IDR_SOUND_REMOVE)).size(), 1u);

    // Running the removal expiry by hand hides the eight views still showing the removal picture
    // and frees their slots.
    OnTimer(g.state, g, crt::rand, kTimerRemoval);
    for (int c = 0; c < 10; ++c) {
        EXPECT_FALSE(g.cells[c].visible) << "cell " << c;
        EXPECT_EQ(g.state.m_nCell[c], 0);
    }
    for (int s : g.state.m_nRemovedCells)
        EXPECT_EQ(s, -1);
}

}
