// SPDX-License-Identifier: MIT
// CString conversions between UTF-16 and UTF-8.
#include "platform/base/cstring.h"

#include "platform/base/utf8.h"

// Converts text at the program's edges and cuts pieces out of it. Positions and counts are UTF-16
// units, not characters, so a cut can split a surrogate pair; encoding to UTF-8 then replaces each
// stray half instead of failing. The cutting methods return new strings and accept out-of-range
// arguments.
CString CString::FromUtf8(std::string_view utf8)
{
    return CString(platform::Utf8ToUtf16(utf8));
}

std::string CString::ToUtf8() const
{
    std::string out;
    out.reserve(m_text.size());
    for (size_t i = 0; i < m_text.size(); ++i) {
        char32_t cp = m_text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < m_text.size() && m_text[i + 1] >= 0xDC00 && m_text[i + 1] <= 0xDFFF) {
            // Each half carries 10 bits: D83D DE00 gives 10000 + F400 + 200 = 1F600 (hex).
            cp = 0x10000 + ((cp - 0xD800) << 10) + (m_text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            // A surrogate without its partner has no valid UTF-8 form, so U+FFFD takes its place.
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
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

int CString::ReverseFind(char16_t ch) const
{
    auto pos = m_text.rfind(ch);
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

CString CString::Left(int count) const
{
    if (count < 0)
        count = 0;
    // A count beyond the end yields the whole text, as substr shortens it.
    return CString(m_text.substr(0, static_cast<size_t>(count)));
}

CString CString::Mid(int first) const
{
    if (first < 0)
        first = 0;
    // substr throws when the start lies past the end, so this case returns early.
    if (static_cast<size_t>(first) >= m_text.size())
        return {};
    return CString(m_text.substr(static_cast<size_t>(first)));
}

CString IntToString(long long value)
{
    std::string digits = std::to_string(value);
    // Digits and the minus sign are ASCII, so each char widens directly to one UTF-16 unit.
    return CString(std::u16string(digits.begin(), digits.end()));
}
