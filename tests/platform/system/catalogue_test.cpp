// SPDX-License-Identifier: MIT
// The .mo reader on hand-made files of both byte orders, damaged files, the "%s" texts, and the language in use.
#include "platform/system/catalogue.h"
#include "platform/system/language.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::system::Catalogue;

// A .mo file as msgfmt lays it out: header of seven words, the two string tables, then the strings.
std::vector<std::byte> MakeMo(const std::vector<std::pair<std::string, std::string>>& entries, bool bigEndian = false)
{
    std::vector<std::byte> out;
    auto word = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            // The first byte written is the highest for big-endian and the lowest for
            // little-endian: 0x950412de starts with 95 or with de.
            const int shift = bigEndian ? 24 - 8 * i : 8 * i;
            out.push_back(static_cast<std::byte>((v >> shift) & 0xFF));
        }
    };
    const auto n = static_cast<std::uint32_t>(entries.size());
    // Seven words make 28 bytes, and each table has 8 bytes per entry. With one entry the tables
    // start at 28 and 36 and the strings at 44.
    const std::uint32_t originals = 28, translations = originals + 8 * n;
    std::uint32_t at = translations + 8 * n;
    word(0x950412de);
    word(0);
    word(n);
    word(originals);
    word(translations);
    // Size and offset of the hash table, both zero: the file has none, so texts must be found
    // without it.
    word(0);
    word(0);
    std::string strings;
    std::vector<std::uint32_t> idAt, textAt;
    for (const auto& [id, text] : entries) {
        // Taken before the string is appended, so it is the file offset of its first byte.
        idAt.push_back(at + static_cast<std::uint32_t>(strings.size()));
        strings += id + '\0';
    }
    for (const auto& [id, text] : entries) {
        textAt.push_back(at + static_cast<std::uint32_t>(strings.size()));
        strings += text + '\0';
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        // A table row is length, then offset. The length leaves out the closing zero but counts
        // zeros inside a plural entry.
        word(static_cast<std::uint32_t>(entries[i].first.size()));
        word(idAt[i]);
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        word(static_cast<std::uint32_t>(entries[i].second.size()));
        word(textAt[i]);
    }
    for (char c : strings)
        out.push_back(static_cast<std::byte>(c));
    return out;
}

// The plural strings need explicit lengths, or they would end at their inner zero: 4 + 1 + 5 is
// 10, and 5 + 1 + 7 is 13. The character \x04 separates a context from its text.
const std::vector<std::pair<std::string, std::string>> kEntries = {
    { "", "Content-Type: text/plain; charset=UTF-8\n" },
    { "Новая", "New game" },
    { "Зеллик Версия %s", "Zellik version %s" },
    { "Enter no more than %s characters.", "Введіть не більше %s символів." },
    { "Untranslated", "" },
    { "menu\x04"
      "Игра",
      "Context game" },
    { std::string("file\0files", 10), std::string("Datei\0Dateien", 13) },
};

TEST(Catalogue, FindsExactTextsAndFillsTheHoleOfAPercentSText)
{
    for (bool bigEndian : { false, true }) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        auto catalogue = Catalogue::FromMo(MakeMo(kEntries, bigEndian));
        ASSERT_TRUE(catalogue);
        EXPECT_EQ(catalogue->Find(u"Новая"), u"New game");
        // The part standing in the place of %s, here 1.4.0, is carried over into the translation.
        EXPECT_EQ(catalogue->Find(u"Зеллик Версия 1.4.0"), u"Zellik version 1.4.0");
        EXPECT_EQ(catalogue->Find(u"Enter no more than 12 characters."), u"Введіть не більше 12 символів.");
        // The fixed parts must both be there: a text that only starts the same is not the pattern's.
        EXPECT_FALSE(catalogue->Find(u"Enter no more than 12"));
        EXPECT_FALSE(catalogue->Find(u"Новая игра"));
        // Empty translations, the header, entries with a context are none; a plural gives its first form.
        EXPECT_FALSE(catalogue->Find(u"Untranslated"));
        EXPECT_FALSE(catalogue->Find(u""));
        EXPECT_FALSE(catalogue->Find(u"Игра"));
        EXPECT_EQ(catalogue->Find(u"file"), u"Datei");
    }
}

TEST(Catalogue, RefusesDamagedFiles)
{
    // The offsets patched below rely on this one entry: original row at 28, translation row at 36,
    // id at 44 (10 bytes of UTF-8 and a zero), text at 55, 64 bytes in all.
    const std::vector<std::byte> good = MakeMo({ { "Новая", "New game" } });
    auto with = [&](auto change) {
        std::vector<std::byte> bytes = good;
        change(bytes);
        return bytes;
    };
    // Writes little-endian, matching MakeMo's default order.
    auto setWord = [](std::vector<std::byte>& b, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<std::byte>((v >> (8 * i)) & 0xFF);
    };
    // Each case spoils one thing. Words 0, 4, 8 and 16 are magic, revision, entry count and offset
    // of the translation table; 28 and 32 are the length and offset of the id. The major revision
    // is the upper half of its word, so 0x00020000 is major 2. The last byte is the closing zero
    // of "New game", and the one before it becomes 0xFF, which UTF-8 never uses.
    const struct {
        const char* what;
        std::vector<std::byte> bytes;
    } cases[] = {
        { "empty", {} },
        { "header cut short", std::vector<std::byte>(good.begin(), good.begin() + 20) },
        { "bad magic", with([&](auto& b) { setWord(b, 0, 0x12345678); }) },
        { "later major revision", with([&](auto& b) { setWord(b, 4, 0x00020000); }) },
        { "count past the file", with([&](auto& b) { setWord(b, 8, 0x10000000); }) },
        { "table outside the file", with([&](auto& b) { setWord(b, 16, 0xFFFFFFF0); }) },
        { "string outside the file", with([&](auto& b) { setWord(b, 28 + 4, 0x7FFFFFFF); }) },
        { "string length past the end", with([&](auto& b) { setWord(b, 28, 0x7FFFFFFF); }) },
        { "no closing zero", with([&](auto& b) { b.back() = std::byte { 'x' }; }) },
        { "not UTF-8", with([&](auto& b) { b[b.size() - 2] = std::byte { 0xFF }; }) },
        { "cut inside the strings", std::vector<std::byte>(good.begin(), good.end() - 3) },
    };
    for (const auto& c : cases)
        EXPECT_FALSE(Catalogue::FromMo(c.bytes)) << c.what;
    // The unchanged file is accepted, so the refusals above come from the changes and not from the
    // base file.
    EXPECT_TRUE(Catalogue::FromMo(good));
}

TEST(Catalogue, APercentSTranslationNeedsItsHole)
{
    // The filled-in part would be lost; such a file is not taken.
    EXPECT_FALSE(Catalogue::FromMo(MakeMo({ { "Version %s", "Version" } })));
}

TEST(Catalogue, TheActiveCatalogueTranslatesAndOtherwiseKeepsTheText)
{
    using platform::system::TranslateText;
    platform::system::SetActiveLanguage("ru", std::nullopt);
    EXPECT_EQ(TranslateText(CString(u"Новая")), CString(u"Новая"));
    platform::system::SetActiveLanguage("en", Catalogue::FromMo(MakeMo(kEntries)));
    EXPECT_EQ(TranslateText(CString(u"Новая")), CString(u"New game"));
    // A text the catalogue doesn't have comes back unchanged, even with a catalogue active.
    EXPECT_EQ(TranslateText(CString(u"99999")), CString(u"99999"));
    // The active language outlives the test, so it is set back; the check also shows that the
    // English catalogue is no longer used.
    platform::system::SetActiveLanguage("ru", std::nullopt);
    EXPECT_EQ(TranslateText(CString(u"Новая")), CString(u"Новая"));
}

}
