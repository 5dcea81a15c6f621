// SPDX-License-Identifier: MIT
// The one UTF-8 decoder: what is a character, what the replacing and the strict forms make of what is not.
#include "platform/base/utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using platform::DecodeUtf8Char;
using platform::FirstInvalidUtf8;
using platform::Utf8ToUtf16;

namespace {

TEST(Utf8, ReplacesWhatItRejects)
{
    struct Case {
        const char* utf8;
        std::u16string units;                 // one U+FFFD per byte that starts no character
        std::optional<std::size_t> firstBad;  // what a script is told
    } cases[] = {
        { "", u"", std::nullopt },
        { "a Z", u"a Z", std::nullopt },
        { "\xD0\x96\xD0\xB6", u"\u0416\u0436", std::nullopt },      // Cyrillic, two bytes each
        { "\xE2\x82\xAC", u"\u20AC", std::nullopt },                // three bytes
        { "\xF0\x9F\x98\x80", u"\xD83D\xDE00", std::nullopt },      // outside the BMP: a surrogate pair
        { "x\xF4\x8F\xBF\xBFy", u"x\xDBFF\xDFFFy", std::nullopt },  // U+10FFFF, the last character
        { "\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80", u"\u0080\u0800\xD800\xDC00",
          std::nullopt },  // shortest of each length
        { "a\xFF"
          "b",
          u"a\uFFFDb", 1 },
        { "\xD0", u"\uFFFD", 0 },  // cut short at the end
        { "a\xD0", u"a\uFFFD", 1 },
        { "\xD0"
          "a",
          u"\uFFFD"
          "a",
          0 },  // a lead byte without its continuation
        { "\xE2\x82"
          "a",
          u"\uFFFD\uFFFDa", 0 },                                           // cut short before a plain byte
        { "\xC0\xAF", u"\uFFFD\uFFFD", 0 },                                // overlong '/'
        { "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD", 0 },                      // overlong in three bytes
        { "\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD", 0 },            // overlong in four bytes
        { "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", 0 },                      // an encoded surrogate
        { "ok\xED\xBF\xBF", u"ok\uFFFD\uFFFD\uFFFD", 2 },                  // the last low surrogate
        { "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", 0 },            // past U+10FFFF
        { "\xF8\x88\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD", 0 },  // a five-byte form
        { "\x80z", u"\uFFFDz", 0 },                                        // stray continuation byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.utf8)));
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.units);
        EXPECT_EQ(FirstInvalidUtf8(c.utf8), c.firstBad);
    }
}

TEST(Utf8, DecodesOneCharacterAtTheFront)
{
    auto euro = DecodeUtf8Char("\xE2\x82\xAC rest");
    ASSERT_TRUE(euro);
    EXPECT_EQ(euro->codePoint, U'\u20AC');
    EXPECT_EQ(euro->length, 3u);
    EXPECT_FALSE(DecodeUtf8Char(""));
    EXPECT_FALSE(DecodeUtf8Char("\xBF"
                                "a"));
}

}
