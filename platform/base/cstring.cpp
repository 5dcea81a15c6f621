// SPDX-License-Identifier: MIT
// CString conversions between UTF-16 and UTF-8, and between UTF-16 and a path's bytes.
#include "platform/base/cstring.h"

#include "platform/base/utf8.h"

// Converts the UTF-16 text to and from bytes, and cuts and searches it by UTF-16 unit. ToUtf8 and
// ToBytes share Encode and differ only in its flag. FromBytes stores a byte that does not decode
// as the unit 0xDC00 plus that byte, and ToBytes turns it back, so a path that is not valid UTF-8
// can keep its bytes.
CString CString::FromUtf8(std::string_view utf8)
{
    return CString(platform::Utf8ToUtf16(utf8));
}

namespace {

// UTF-16 as UTF-8; a lone surrogate becomes U+FFFD, or with `bytes` one of U+DC80 to U+DCFF its byte.
std::string Encode(const std::u16string& text, bool bytes)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // For example 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (bytes && cp >= 0xDC80 && cp <= 0xDCFF) {
            // Reached only when no high surrogate precedes it, so half of a real pair is not taken
            // for a byte: 0xDCE9 becomes 0xE9.
            out += static_cast<char>(cp - 0xDC00);
            continue;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            // U+0416 becomes 0xD0 0x96.
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

}

std::string CString::ToUtf8() const
{
    return Encode(m_text, false);
}

std::string CString::ToBytes() const
{
    return Encode(m_text, true);
}

CString CString::FromBytes(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const auto decoded = platform::DecodeUtf8Char(bytes.substr(i));
        if (!decoded) {
            // Without the unsigned cast a signed char would be subtracted: 0xE9 would give 0xDBE9,
            // not 0xDCE9. One byte is consumed, and decoding resumes at the next.
            out.push_back(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes[i])));
            ++i;
            continue;
        }
        out += platform::Utf8ToUtf16(bytes.substr(i, decoded->length));
        i += decoded->length;
    }
    return CString(std::move(out));
}

int CString::ReverseFind(char16_t ch) const
{
    auto pos = m_text.rfind(ch);
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

CString CString::Left(int count) const
{
    // A negative count cast to size_t would be huge and return the whole text; substr itself clips
    // a count past the end.
    if (count < 0)
        count = 0;
    return CString(m_text.substr(0, static_cast<size_t>(count)));
}

CString CString::Mid(int first) const
{
    if (first < 0)
        first = 0;
    // substr throws when the start lies beyond the end, so that case returns an empty string here.
    if (static_cast<size_t>(first) >= m_text.size())
        return {};
    return CString(m_text.substr(static_cast<size_t>(first)));
}

CString IntToString(long long value)
{
    std::string digits = std::to_string(value);
    return CString(std::u16string(digits.begin(), digits.end()));
}
