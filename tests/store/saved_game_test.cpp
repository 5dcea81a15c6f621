// SPDX-License-Identifier: MIT
// The saved game's bytes: the exact layout, and the damaged files that must be refused.
#include "store/saved_game.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A valid game whose cells run through each allowed value from 0 to 8: cell 8 holds 8, cell 9
// holds 0 again and cell 35 holds 8.
savegame::SavedGame SampleGame()
{
    savegame::SavedGame game;
    for (int i = 0; i < savegame::kCellCount; ++i)
        game.cells[size_t(i)] = i % 9;
    // Four different bytes, so that a wrong byte order cannot go unnoticed.
    game.score = 0x01020304;
    game.removed = 1234;
    // The limit itself is allowed; one more is refused in DamagedFieldsAreRefused.
    game.moves = savegame::kMaxCount;
    return game;
}

// Reads four bytes, lowest first, apart from the code under test. They are joined as unsigned
// numbers because shifting a high byte into the sign bit of an int is best avoided.
std::int32_t FieldAt(const std::vector<BYTE>& bytes, size_t offset)
{
    return std::int32_t(std::uint32_t(bytes[offset]) | std::uint32_t(bytes[offset + 1]) << 8
                        | std::uint32_t(bytes[offset + 2]) << 16 | std::uint32_t(bytes[offset + 3]) << 24);
}

// The reverse of FieldAt; -5 is written as FB FF FF FF.
void SetField(std::vector<BYTE>& bytes, size_t offset, std::int32_t value)
{
    const auto u = std::uint32_t(value);
    for (int k = 0; k < 4; ++k)
        bytes[offset + size_t(k)] = BYTE(u >> (8 * k));
}

// A vector lets the tests lengthen, cut or overwrite the encoded bytes.
std::vector<BYTE> SampleBytes()
{
    const auto encoded = savegame::Encode(SampleGame());
    return { encoded.begin(), encoded.end() };
}

TEST(SavedGameBytes, FieldsAreLittleEndianInBoardOrderThenScoreRemovedMoves)
{
    const std::vector<BYTE> bytes = SampleBytes();
    // 36 cells and 3 counters of 4 bytes each make 156, with the counters starting at 4 * 36 =
    // 144.
    ASSERT_EQ(bytes.size(), 156u);
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(FieldAt(bytes, size_t(4 * i)), i % 9) << "cell " << i;
    EXPECT_EQ(bytes[144], 0x04);
    EXPECT_EQ(bytes[145], 0x03);
    EXPECT_EQ(bytes[146], 0x02);
    EXPECT_EQ(bytes[147], 0x01);
    EXPECT_EQ(FieldAt(bytes, 148), 1234);
    EXPECT_EQ(FieldAt(bytes, 152), 1000000000);
}

TEST(SavedGameBytes, DecodeGivesBackWhatWasEncoded)
{
    const auto game = savegame::Decode(SampleBytes());
    ASSERT_TRUE(game);
    EXPECT_EQ(game->cells, SampleGame().cells);
    EXPECT_EQ(game->score, 0x01020304);
    EXPECT_EQ(game->removed, 1234);
    EXPECT_EQ(game->moves, 1000000000);
}

TEST(SavedGameBytes, BytesAfterTheGameAreIgnored)
{
    std::vector<BYTE> bytes = SampleBytes();
    bytes.push_back(0xFF);
    bytes.push_back(0x7F);
    EXPECT_TRUE(savegame::Decode(bytes));
}

TEST(SavedGameBytes, BoardWithoutATileIsDamagedAndOneTileIsEnough)
{
    // A board without a tile could never change again, whatever its counters.
    std::vector<BYTE> bytes(156, 0);
    // A score of 40 makes the file more than plain zeros, yet the board still has no tile.
    SetField(bytes, 144, 40);
    EXPECT_FALSE(savegame::Decode(bytes));
    savegame::SavedGame empty;
    EXPECT_FALSE(savegame::HasTile(empty));

    // The last cell is used, so a search for tiles that stops early would miss it.
    SetField(bytes, 4 * 35, 8);
    const auto game = savegame::Decode(bytes);
    ASSERT_TRUE(game);
    EXPECT_TRUE(savegame::HasTile(*game));
    EXPECT_EQ(game->cells[35], 8);
}

// One field to overwrite: offset counts bytes, so 68 is cell 17.
struct Damage {
    const char* what;
    size_t offset;
    std::int32_t value;
};

TEST(SavedGameBytes, DamagedFieldsAreRefused)
{
    const Damage cases[] = {
        { "cell 0 above 8", 0, 9 },
        { "cell 35 negative", 140, -1 },
        { "cell with a huge value", 68, 0x7FFFFFFF },
        { "negative score", 144, -5 },
        { "score past the limit", 144, 1000000001 },
        { "negative removed count", 148, -1 },
        { "removed count past the limit", 148, 1000000001 },
        { "negative turn count", 152, std::int32_t(0x80000000u) },
        { "turn count past the limit", 152, 2000000000 },
    };
    for (const Damage& d : cases) {
        // Each case starts from fresh valid bytes, so a refusal can come only from the one field
        // changed.
        std::vector<BYTE> bytes = SampleBytes();
        SetField(bytes, d.offset, d.value);
        EXPECT_FALSE(savegame::Decode(bytes)) << d.what;
    }
}

TEST(SavedGameBytes, ShortFilesAreRefused)
{
    const std::vector<BYTE> full = SampleBytes();
    // 144 bytes hold the full board but no counters, and 155 lack just the last byte.
    for (size_t size : { size_t(0), size_t(4), size_t(144), size_t(155) }) {
        const std::vector<BYTE> cut(full.begin(), full.begin() + std::ptrdiff_t(size));
        EXPECT_FALSE(savegame::Decode(cut)) << size << " bytes";
    }
}

}
