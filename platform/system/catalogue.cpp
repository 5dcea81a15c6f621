// SPDX-License-Identifier: MIT
// Reads gettext's .mo files by their documented layout, bounds-checked.
#include "platform/system/catalogue.h"

#include "platform/base/utf8.h"
#include "platform/system/posix_file.h"

#include <cstdint>
#include <cstring>
#include <unistd.h>

namespace platform::system {

namespace {

// Turns a .mo file's bytes into lookups from the program's text to its translation. Load reads the
// file and hands the bytes to FromMo, which reads them through a MoView that checks bounds and
// fixes byte order, then sorts each entry into exact texts or patterns with a hole. Find tries the
// exact texts first and the patterns after them. The catalogue holds its own UTF-16 strings, so
// the file's bytes may go once FromMo returns.
constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kMagicSwapped = 0xde120495;
// Far more than any catalogue of a game needs; a bigger file is not one of ours.
constexpr std::size_t kMaxFileSize = 4u << 20;
constexpr std::u16string_view kPlaceholder = u"%s";

// A view that does not own its bytes: they must outlive it and every string_view that String
// returns.
class MoView {
public:
    MoView(std::span<const std::byte> bytes, bool swapped) : m_bytes(bytes), m_swapped(swapped) {}

    std::optional<std::uint32_t> Word(std::size_t at) const
    {
        // Subtracting after the first test, instead of adding 4 to the offset, keeps a huge offset
        // from wrapping past the check.
        if (at > m_bytes.size() || m_bytes.size() - at < 4)
            return std::nullopt;
        std::uint32_t v = 0;
        // Offsets come from the file and need not be aligned, hence a copy and not a cast pointer.
        std::memcpy(&v, m_bytes.data() + at, 4);
        return m_swapped ? __builtin_bswap32(v) : v;
    }

    // Entry `index` of the string table at `table`: its bytes, which must end in a zero inside the file.
    std::optional<std::string_view> String(std::uint32_t table, std::uint32_t index) const
    {
        // A table entry is two words, length then offset, so entry 3 of a table at 28 sits at 52.
        const std::size_t at = static_cast<std::size_t>(table) + 8u * index;
        auto length = Word(at);
        auto offset = Word(at + 4);
        // The remainder must exceed the length to leave room for the closing zero: in a 100-byte
        // file, offset 90 allows length 9 but not 10.
        if (!length || !offset || *offset > m_bytes.size() || m_bytes.size() - *offset <= *length)
            return std::nullopt;
        const char* begin = reinterpret_cast<const char*>(m_bytes.data()) + *offset;
        if (begin[*length] != '\0')
            return std::nullopt;
        return std::string_view(begin, *length);
    }

private:
    std::span<const std::byte> m_bytes;
    bool m_swapped;
};

std::optional<std::u16string> FromUtf8(std::string_view text)
{
    if (platform::FirstInvalidUtf8(text))
        return std::nullopt;
    return platform::Utf8ToUtf16(text);
}

}

std::optional<Catalogue> Catalogue::FromMo(std::span<const std::byte> bytes)
{
    // The byte order is unknown until the magic number is read, so the probe reads it unswapped
    // and a second view serves the rest.
    MoView probe(bytes, false);
    auto magic = probe.Word(0);
    if (!magic || (*magic != kMagic && *magic != kMagicSwapped))
        return std::nullopt;
    MoView mo(bytes, *magic == kMagicSwapped);
    auto revision = mo.Word(4);
    auto count = mo.Word(8);
    auto originals = mo.Word(12);
    auto translations = mo.Word(16);
    // Major revision 0 and 1 share this layout; a later one may not.
    if (!revision || (*revision >> 16) > 1 || !count || !originals || !translations)
        return std::nullopt;
    // Each entry takes eight bytes of a table, so a larger count cannot be true; this also bounds
    // the loop and keeps 8 * index from overflowing.
    if (*count > bytes.size() / 8)
        return std::nullopt;

    Catalogue catalogue;
    for (std::uint32_t i = 0; i < *count; ++i) {
        auto id = mo.String(*originals, i);
        auto text = mo.String(*translations, i);
        if (!id || !text)
            return std::nullopt;
        // The header, contexts (after a 0x04) and a plural's further forms are not the game's.
        if (id->empty() || id->find('\x04') != std::string_view::npos)
            continue;
        // A plural entry packs its forms with zeros between them; without a zero, find gives npos
        // and substr keeps the whole text.
        const std::string_view singular = id->substr(0, id->find('\0'));
        const std::string_view first = text->substr(0, text->find('\0'));
        auto key = FromUtf8(singular);
        auto value = FromUtf8(first);
        if (!key || !value)
            return std::nullopt;
        if (value->empty())
            continue;
        // "Version %s!" has its hole at 8 and splits into "Version " and "!". An id with two holes
        // fails the test below and is stored as an exact text.
        const std::size_t hole = key->find(kPlaceholder);
        // A lone "%s" would stand for every text, so it is taken as it is.
        if (hole != std::u16string::npos && key->size() > 2
            && key->find(kPlaceholder, hole + 2) == std::u16string::npos) {
            const std::size_t to = value->find(kPlaceholder);
            // With no place for the filled-in text the whole catalogue is refused, not just this
            // entry.
            if (to == std::u16string::npos)
                return std::nullopt;
            catalogue.m_patterns.push_back(
                { key->substr(0, hole), key->substr(hole + 2), value->substr(0, to), value->substr(to + 2) });
        } else {
            // emplace keeps the first translation when an id occurs twice.
            catalogue.m_exact.emplace(std::move(*key), std::move(*value));
        }
    }
    return catalogue;
}

std::optional<Catalogue> Catalogue::Load(const CString& path)
{
    const int fd = OpenRegularFile(path, OpenMode { .read = true, .followLinks = true });
    if (fd < 0)
        return std::nullopt;
    std::vector<std::byte> bytes;
    std::byte piece[16384];
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(fd, piece, sizeof piece);
        if (got < 0) {
            ok = false;
            break;
        }
        if (got == 0)
            break;
        bytes.insert(bytes.end(), piece, piece + got);
        if (bytes.size() > kMaxFileSize) {
            ok = false;
            break;
        }
    }
    ::close(fd);
    if (!ok)
        return std::nullopt;
    return FromMo(bytes);
}

std::vector<std::u16string> Catalogue::Translations() const
{
    std::vector<std::u16string> out;
    for (const auto& [id, text] : m_exact)
        out.push_back(text);
    for (const Pattern& p : m_patterns)
        out.push_back(p.before + std::u16string(kPlaceholder) + p.after);
    return out;
}

std::optional<std::u16string> Catalogue::Find(std::u16string_view text) const
{
    if (auto it = m_exact.find(std::u16string(text)); it != m_exact.end())
        return it->second;
    // Patterns are tried in file order and the first that fits wins.
    for (const Pattern& p : m_patterns) {
        // The length test stops prefix and suffix from sharing characters: "ab" and "ba" must not
        // match "aba".
        if (text.size() >= p.prefix.size() + p.suffix.size() && text.starts_with(p.prefix)
            && text.ends_with(p.suffix)) {
            // For "Version 1.2!", 12 characters less 8 and 1 leave the three of "1.2".
            const std::u16string_view filled
                = text.substr(p.prefix.size(), text.size() - p.prefix.size() - p.suffix.size());
            return p.before + std::u16string(filled) + p.after;
        }
    }
    return std::nullopt;
}

}
