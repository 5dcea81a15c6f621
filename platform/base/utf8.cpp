// SPDX-License-Identifier: MIT
// UTF-8 decoding with one rule for what a character is.
#include "platform/base/utf8.h"

namespace platform {

std::optional<Utf8Char> DecodeUtf8Char(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    const std::size_t length = lead < 0x80 ? 1
        : (lead >> 5) == 0x6               ? 2
        : (lead >> 4) == 0xE               ? 3
        : (lead >> 3) == 0x1E              ? 4
                                           : 0;
    if (length == 0 || length > text.size())
        return std::nullopt;
    char32_t cp = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char c = byte(k);
        if ((c & 0xC0) != 0x80)
            return std::nullopt;
        cp = (cp << 6) | (c & 0x3F);
    }
    // A longer form than the value needs would let one character hide behind several spellings.
    static constexpr char32_t kMinimum[] = { 0, 0, 0x80, 0x800, 0x10000 };
    if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    return Utf8Char { cp, length };
}

std::u16string Utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    // No input needs more UTF-16 units than it has bytes (four bytes give two units, a bad byte
    // gives one), so the string does not grow past this.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto decoded = DecodeUtf8Char(text.substr(i));
        if (!decoded) {
            out.push_back(u'\xFFFD');
            ++i;
            continue;
        }
        char32_t cp = decoded->codePoint;
        if (cp >= 0x10000) {
            // A surrogate pair carries 20 bits: U+1F600 leaves 0xF600, which splits into 0xD83D
            // and 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += decoded->length;
    }
    return out;
}

// Steps by whole characters, so the offset returned is where a broken sequence starts, not the
// byte inside it that failed. Empty text counts as valid.
std::optional<std::size_t> FirstInvalidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto decoded = DecodeUtf8Char(text.substr(i));
        if (!decoded)
            return i;
        i += decoded->length;
    }
    return std::nullopt;
}

}
