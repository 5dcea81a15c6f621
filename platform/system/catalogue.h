// SPDX-License-Identifier: MIT
// A compiled message catalogue (gettext's .mo) read into memory.
#pragma once

#include "platform/base/cstring.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::system {

// The translations of one language, keyed by the program's own texts. A message id holding one "%s" stands
// for every text with anything in its place (a version, a count), which goes into the translation's "%s".
class Catalogue {
public:
    // Nothing when `bytes` is not a whole .mo file of either byte order: a bad magic number, a table or a
    // string outside the file, a string without its closing zero, or text that is not UTF-8. The header
    // entry, plural forms beyond the first and entries with a context are left out; an empty translation
    // counts as none, as gettext takes it.
    [[nodiscard]] static std::optional<Catalogue> FromMo(std::span<const std::byte> bytes);
    // The file read whole (at most a few megabytes), or nothing when it is missing, unreadable or bad.
    [[nodiscard]] static std::optional<Catalogue> Load(const CString& path);

    // The translation of `text`, or nothing when the catalogue has none.
    [[nodiscard]] std::optional<std::u16string> Find(std::u16string_view text) const;
    std::size_t Size() const { return m_exact.size() + m_patterns.size(); }
    // Every translation, a "%s" one with its hole, for checks over a whole catalogue.
    std::vector<std::u16string> Translations() const;

private:
    struct Pattern {
        std::u16string prefix, suffix;  // of the message id, around its "%s"
        std::u16string before, after;   // of the translation, around its "%s"
    };
    std::unordered_map<std::u16string, std::u16string> m_exact;
    std::vector<Pattern> m_patterns;
};

}
