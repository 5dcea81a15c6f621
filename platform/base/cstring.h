// SPDX-License-Identifier: MIT
// CString: the program's UTF-16 text, with the few operations the game code uses.
#pragma once

#include <compare>
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const char16_t* text) : m_text(text ? text : u"") {}
    CString(std::u16string text) : m_text(std::move(text)) {}
    CString(std::u16string_view text) : m_text(text) {}

    // Conversions at the edges of the program (trace lines, file names, SDL text).
    static CString FromUtf8(std::string_view utf8);
    std::string ToUtf8() const;
    // A path as the system gives it, which may be in any encoding: UTF-8 where it is, and each byte that starts no
    // character kept as U+DC80 to U+DCFF (a lone surrogate, which no text holds), so ToBytes gives the same bytes.
    static CString FromBytes(std::string_view bytes);
    // The exact bytes of a path: UTF-8, with U+DC80 to U+DCFF back as the bytes FromBytes kept in them.
    std::string ToBytes() const;

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    const char16_t* GetString() const { return m_text.c_str(); }
    operator std::u16string_view() const { return m_text; }
    const std::u16string& str() const { return m_text; }
    char16_t operator[](int i) const { return m_text[static_cast<size_t>(i)]; }

    // Index of the last occurrence of ch, or -1.
    int ReverseFind(char16_t ch) const;
    CString Left(int count) const;
    CString Mid(int first) const;

    CString& operator+=(const CString& other)
    {
        m_text += other.m_text;
        return *this;
    }
    CString& operator+=(char16_t ch)
    {
        m_text += ch;
        return *this;
    }
    friend CString operator+(CString a, const CString& b)
    {
        a += b;
        return a;
    }
    friend CString operator+(CString a, const char16_t* b)
    {
        a += CString(b);
        return a;
    }
    friend CString operator+(const char16_t* a, const CString& b) { return CString(a) + b; }

    bool operator==(const CString& other) const = default;
    bool operator==(const char16_t* other) const { return m_text == other; }
    auto operator<=>(const CString& other) const = default;

private:
    std::u16string m_text;
};

// The decimal text of an integer: plain digits, a minus sign only for a negative value.
CString IntToString(long long value);
