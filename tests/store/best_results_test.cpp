// SPDX-License-Identifier: MIT
// Tests of the best-results table's bytes: place search, insertion, names and their text.
#include "store/best_results.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using records::kTableSize;

namespace {

struct Row {
    std::string name;  // raw bytes of the field up to its zero byte
    std::int32_t score;
};

void PutRow(std::vector<BYTE>& file, int k, const Row& row)
{
    BYTE* at = file.data() + (k - 1) * 19;
    for (size_t i = 0; i < 15; ++i)
        at[i] = i < row.name.size() ? BYTE(row.name[i]) : 0;
    auto v = static_cast<std::uint32_t>(row.score);
    for (int i = 0; i < 4; ++i)
        at[15 + i] = BYTE(v >> (8 * i));
}

std::vector<BYTE> FileOf(const std::vector<Row>& rows, size_t size = kTableSize)
{
    std::vector<BYTE> file(size, 0);
    for (size_t k = 0; k < rows.size(); ++k)
        PutRow(file, int(k) + 1, rows[k]);
    return file;
}

const std::vector<Row> kRows = {
    { "Anna", 1000 }, { "Boris", 800 },  { "Clara", 800 }, { "Dmitri", 500 }, { "Eva", 300 },
    { "Fedor", 200 }, { "Galina", 100 }, { "Hugo", 50 },   { "Ivan", 20 },    { "Julia", 10 },
};

// The delivered table, with stray bytes after the zero byte of every name and 5 bytes after the table: the
// records that are rewritten lose their stray bytes, every other byte stays.
std::vector<BYTE> Fixture()
{
    std::vector<BYTE> file = FileOf(kRows, kTableSize + 5);
    for (int k = 1; k <= 10; ++k)
        file[size_t((k - 1) * 19 + 13)] = BYTE(0xE0 + k);
    for (int i = 0; i < 5; ++i)
        file[size_t(kTableSize + i)] = BYTE(0xA0 + i);
    return file;
}

records::Table Parse(const std::vector<BYTE>& file)
{
    const std::optional<records::Table> table = records::ParseTable(file);
    EXPECT_TRUE(table);
    return table.value_or(records::Table {});
}

}

TEST(BestResultsPlace, FirstStrictlyBeatenRecord)
{
    const records::Table table = Parse(FileOf(kRows));
    struct Case {
        std::int32_t score;
        int place;
    };
    const Case cases[] = {
        { 5000, 1 },              // beats everything
        { 1000, 2 },              // tie with the first: the older record stays above
        { 801, 2 },  { 800, 4 },  // tie with two middle records
        { 250, 6 },  { 11, 10 },  // beats only the tenth
        { 10, 0 },                // tie with the tenth earns nothing
        { 0, 0 },    { -5, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(records::FindPlace(table, c.score), c.place) << "score " << c.score;

    std::vector<Row> zeros(10, Row { "Z", 0 });
    EXPECT_EQ(records::FindPlace(Parse(FileOf(zeros)), 0), 0);
}

TEST(BestResultsPlace, ScoresAreSigned)
{
    std::vector<Row> rows(10, Row { "N", -1 });
    rows[0].score = 2'000'000'000;
    const records::Table table = Parse(FileOf(rows));
    EXPECT_EQ(records::FindPlace(table, 0), 2);
    EXPECT_EQ(records::FindPlace(table, -1), 0);
}

TEST(BestResultsInsert, ResultingBytesForEachKindOfPlace)
{
    const std::vector<BYTE> old = Fixture();
    struct Case {
        int place;
        std::vector<Row> expected;
    };
    const Case cases[] = {
        { 1,
          { { "New", 7777 },
            { "Anna", 1000 },
            { "Boris", 800 },
            { "Clara", 800 },
            { "Dmitri", 500 },
            { "Eva", 300 },
            { "Fedor", 200 },
            { "Galina", 100 },
            { "Hugo", 50 },
            { "Ivan", 20 } } },
        { 4,
          { { "Anna", 1000 },
            { "Boris", 800 },
            { "Clara", 800 },
            { "New", 7777 },
            { "Dmitri", 500 },
            { "Eva", 300 },
            { "Fedor", 200 },
            { "Galina", 100 },
            { "Hugo", 50 },
            { "Ivan", 20 } } },
        { 10,
          { { "Anna", 1000 },
            { "Boris", 800 },
            { "Clara", 800 },
            { "Dmitri", 500 },
            { "Eva", 300 },
            { "Fedor", 200 },
            { "Galina", 100 },
            { "Hugo", 50 },
            { "Ivan", 20 },
            { "New", 7777 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("place " + std::to_string(c.place));
        const std::vector<BYTE> got = records::InsertBytes(old, c.place, u"New", 7777);
        ASSERT_EQ(got.size(), old.size());
        std::vector<BYTE> expected = FileOf(c.expected, old.size());
        // Records above the place are not rewritten: their stray bytes stay; so do the bytes after the table.
        for (int k = 1; k < c.place; ++k)
            expected[size_t((k - 1) * 19 + 13)] = BYTE(0xE0 + k);
        for (size_t i = kTableSize; i < old.size(); ++i)
            expected[i] = old[i];
        EXPECT_EQ(got, expected);
    }
}

TEST(BestResultsInsert, NameFieldBytes)
{
    const std::vector<BYTE> old = FileOf(kRows);
    struct Case {
        CString name;
        std::string bytes;
    };
    const Case cases[] = {
        { u"", "" },
        { u"ZellikMaster", "ZellikMaster" },             // 12 bytes and 3 zero bytes
        { u"a\u0441\u0080", std::string("a\xF1\x80") },  // a Russian letter as its Windows-1251 byte
        { u"\u0457\u20AC", std::string("\xBF\x88") },    // as every other character of the code page
        { u"b\u0450\u0141", std::string("b\x50\x41") },  // any other code unit as its low byte
        { u"ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMN" },      // never fills the field: a zero byte stays
    };
    for (const Case& c : cases) {
        const std::vector<BYTE> got = records::InsertBytes(old, 1, c.name, 1);
        std::vector<BYTE> field(got.begin(), got.begin() + 15);
        std::vector<BYTE> expected(15, 0);
        std::copy(c.bytes.begin(), c.bytes.end(), expected.begin());
        EXPECT_EQ(field, expected) << c.name.ToUtf8();
    }
}

TEST(BestResultsTable, ShortFileIsRejected)
{
    EXPECT_FALSE(records::ParseTable(std::vector<BYTE>(kTableSize - 1, 0)));
    EXPECT_FALSE(records::ParseTable({}));
    EXPECT_TRUE(records::ParseTable(std::vector<BYTE>(kTableSize, 0)));
}

TEST(BestResultsText, RowTexts)
{
    std::vector<Row> rows = kRows;
    rows[0].name = "ABCDEFGHIJKLMNO";                                    // no zero byte in the field: read as 14 bytes
    rows[9].name = std::string("\xC7\xE5\xEB\xEB\xE8\xEA \xA8\xB9", 9);  // Windows-1251
    rows[9].score = -3;
    const records::Table table = Parse(FileOf(rows));

    EXPECT_EQ(records::RowName(1, table[0]), CString(u"1.   ABCDEFGHIJKLMN"));
    EXPECT_EQ(records::RowName(2, table[1]), CString(u"2.   Boris"));
    EXPECT_EQ(records::RowName(10, table[9]), CString(u"10.   Зеллик Ё№"));
    EXPECT_EQ(records::RowScore(table[1]), CString(u"800"));
    EXPECT_EQ(records::RowScore(table[9]), CString(u"-3"));
    EXPECT_EQ(records::RowName(10, table[0]).GetLength(), 20);

    rows[2].name = "";
    EXPECT_EQ(records::RowName(3, Parse(FileOf(rows))[2]), CString(u"3.   "));
}

TEST(BestResultsText, Windows1251)
{
    for (int b = 1; b < 128; ++b)
        EXPECT_EQ(records::Cp1251ToUtf16(BYTE(b)), char16_t(b));
    const std::pair<int, char16_t> spots[] = {
        { 0x80, u'Ђ' }, { 0x88, u'€' }, { 0x96, u'–' }, { 0xA8, u'Ё' }, { 0xB8, u'ё' },
        { 0xB9, u'№' }, { 0xC0, u'А' }, { 0xDF, u'Я' }, { 0xE0, u'а' }, { 0xFF, u'я' },
    };
    for (auto [byte, ch] : spots)
        EXPECT_EQ(records::Cp1251ToUtf16(BYTE(byte)), ch) << std::hex << byte;
}

TEST(BestResultsText, Windows1251LettersAreStoredAsTheirBytesAndReadBack)
{
    // Russian, then Ukrainian, Belarusian, Serbian and Macedonian letters and №.
    std::u16string letters = u"Ёё"
                             u"ІіЇїЄєҐґ"
                             u"Ўў"
                             u"ЂђЉљЊњЋћЏџЈјЃѓЌќЅѕ"
                             u"№";
    for (char16_t c = u'А'; c <= u'я'; ++c)
        letters += c;
    for (char16_t c : letters)
        EXPECT_EQ(records::Cp1251ToUtf16(records::Utf16ToCp1251(c)), c) << std::hex << unsigned(c);
    const records::NameField field = records::EncodeName(CString(u"Жора-2 ёЯ"));
    const BYTE expected[] = { 0xC6, 0xEE, 0xF0, 0xE0, '-', '2', ' ', 0xB8, 0xDF, 0 };
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), field.begin()));
    EXPECT_EQ(records::DecodeName(field), CString(u"Жора-2 ёЯ"));
    // Every byte of the upper half is a different character, so none of them is stored as another's byte.
    for (int b = 0x80; b <= 0xFF; ++b)
        EXPECT_EQ(records::Utf16ToCp1251(records::Cp1251ToUtf16(BYTE(b))), BYTE(b)) << std::hex << b;
    const records::NameField ukrainian = records::EncodeName(CString(u"Їжак №1 ґ"));
    const BYTE ukrainianBytes[] = { 0xAF, 0xE6, 0xE0, 0xEA, ' ', 0xB9, '1', ' ', 0xB4, 0 };
    EXPECT_TRUE(std::equal(std::begin(ukrainianBytes), std::end(ukrainianBytes), ukrainian.begin()));
    EXPECT_EQ(records::DecodeName(ukrainian), CString(u"Їжак №1 ґ"));
}
