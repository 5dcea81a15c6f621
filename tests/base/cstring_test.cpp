// SPDX-License-Identifier: MIT
// Tests of CString's UTF-8 conversions at the program's edges, Cyrillic menu texts included, and decimal text.
#include "platform/base/cstring.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CString, Utf8RoundTrips)
{
    for (const char* text : { "", "Zellik", "Игра", "Лучшие результаты", "О программе", "Счёт: 640 ok", "€ 3 bytes",
                              "\xF0\x9F\x98\x80 4 bytes" }) {
        SCOPED_TRACE(text);
        const CString s = CString::FromUtf8(text);
        EXPECT_EQ(s.ToUtf8(), text);
    }
}

TEST(CString, Utf8ToUtf16Units)
{
    EXPECT_EQ(CString::FromUtf8("Игра").str(), std::u16string({ 0x0418, 0x0433, 0x0440, 0x0430 }));
    EXPECT_EQ(CString::FromUtf8("ё").str(), std::u16string({ 0x0451 }));
    EXPECT_EQ(CString::FromUtf8("\xF0\x9F\x98\x80").str(), std::u16string({ 0xD83D, 0xDE00 }));
    EXPECT_EQ(CString(u"Помощь").ToUtf8(), "Помощь");
}

TEST(CString, BadSequencesBecomeReplacementCharacters)
{
    struct Case {
        const char* utf8;
        std::u16string units;
    };
    const Case cases[] = {
        { "a\x80z", u"a\uFFFDz" },  // a stray continuation byte
        { "a\xD0", u"a\uFFFD" },    // cut off at the end
        { "\xD0"
          "a",
          u"\uFFFD"
          "a" },  // a lead byte without its continuation
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.utf8);
        EXPECT_EQ(CString::FromUtf8(k.utf8).str(), k.units);
    }
    EXPECT_EQ(CString(u"x\xD800y").ToUtf8(), "x\xEF\xBF\xBDy");  // a lone surrogate
}

TEST(CString, PathBytesComeBackExactly)
{
    // A folder named in Windows-1251, one in UTF-8, a lone continuation byte, a cut sequence, an overlong slash.
    const std::string cases[] = { "/home/u/\xC8\xE3\xF0\xFB/zellik",
                                  "/home/u/\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B",
                                  "\x80",
                                  "/a\xE2\x82",
                                  "/\xC0\xAF/x",
                                  "" };
    for (const std::string& bytes : cases) {
        const CString path = CString::FromBytes(bytes);
        EXPECT_EQ(path.ToBytes(), bytes);
        // As text it shows as before: one replacement character per byte that starts no character.
        EXPECT_EQ(path.ToUtf8(), CString::FromUtf8(bytes).ToUtf8());
    }
    // Two names that differ only in their invalid bytes stay two names.
    EXPECT_NE(CString::FromBytes("\xC8\xE3"), CString::FromBytes("\xC8\xE4"));
    // UTF-8 reads as the same text whichever way it comes in.
    EXPECT_EQ(CString::FromBytes("/\xD0\x98/"), CString::FromUtf8("/\xD0\x98/"));
}

TEST(CString, DecimalText)
{
    EXPECT_EQ(IntToString(0).ToUtf8(), "0");
    EXPECT_EQ(IntToString(640).ToUtf8(), "640");
    EXPECT_EQ(IntToString(-5).ToUtf8(), "-5");
    EXPECT_EQ(IntToString(1000000000).ToUtf8(), "1000000000");
}

}
