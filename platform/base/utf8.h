// SPDX-License-Identifier: MIT
// The program's one UTF-8 decoder: typed text and file names replace what is not UTF-8, scripts reject it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct Utf8Char {
    char32_t codePoint = 0;
    std::size_t length = 0;  // bytes, 1 to 4
};

// The character that `text` starts with, or nothing when its first bytes are not one: a stray or missing
// continuation byte, a sequence cut short, an overlong form, an encoded surrogate or a value past U+10FFFF.
std::optional<Utf8Char> DecodeUtf8Char(std::string_view text);

// UTF-8 as UTF-16 code units; every byte that starts no character becomes one U+FFFD, and decoding goes on
// at the next byte.
std::u16string Utf8ToUtf16(std::string_view text);

// The byte offset of the first byte that starts no character, or nothing when all of `text` is UTF-8.
std::optional<std::size_t> FirstInvalidUtf8(std::string_view text);

}
