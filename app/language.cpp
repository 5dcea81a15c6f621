// SPDX-License-Identifier: MIT
// The language rule of the start-up, the catalogue file of each language, and the per-language pictures.
#include "app/language.h"

#include "platform/system/language.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

namespace lang {

namespace {

bool IsRegularFile(const CString& path)
{
    // stat follows links, so a link to a regular file counts; a folder or a path that cannot be
    // examined gives false.
    struct stat st {};
    return ::stat(path.ToBytes().c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

constexpr const char16_t* kCatalogueName = u"zellik.mo";

}

std::vector<std::string> BuiltLanguages()
{
    std::vector<std::string> codes { std::string(kOriginal) };
    // A comma-separated list fixed at build time: "en,uk" gives ru, en, uk. When no comma is left,
    // substr takes the whole rest and the loop ends. DesktopUsage relies on the original being
    // first.
    std::string_view list = ZELLIK_CATALOGUE_LANGUAGES;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        codes.emplace_back(list.substr(0, comma));
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return codes;
}

std::string LanguageListText(const std::vector<std::string>& codes)
{
    std::string text;
    for (const std::string& code : codes)
        text += (text.empty() ? "" : ", ") + code;
    return text;
}

std::string LanguageOf(std::string_view locale)
{
    // "pt_BR.UTF-8" is cut at index 2 and gives "pt"; a name without any of these signs is taken
    // whole.
    const std::size_t end = locale.find_first_of("_-.@");
    std::string code(locale.substr(0, end));
    // Tested before the lower-casing, which would turn C into c and hide it from ChooseLanguage.
    if (code == "C" || code == "POSIX")
        return "C";
    for (char& c : code)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return code;
}

std::vector<std::string> LocaleCandidates(const std::function<const char*(const char*)>& getenv)
{
    std::vector<std::string> candidates;
    if (const char* list = getenv("LANGUAGE")) {
        std::string_view rest = list;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            // An empty entry is skipped: "de::uk" gives de and uk.
            if (colon != 0)
                candidates.emplace_back(rest.substr(0, colon));
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    for (const char* name : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        // A variable that is set but empty counts as unset, and the next one is asked.
        if (const char* value = getenv(name); value && *value) {
            candidates.emplace_back(value);
            break;
        }
    }
    return candidates;
}

// With only uk present, de_DE then uk_UA gives uk; de_DE then C gives the fallback, because
// otherLanguage is already set when the loop breaks; C first gives the original whatever follows.
// The fallback is returned without asking has, so UseLanguage can still fail on it.
std::string ChooseLanguage(const std::vector<std::string>& candidates, const std::function<bool(std::string_view)>& has)
{
    bool otherLanguage = false;
    for (const std::string& candidate : candidates) {
        const std::string code = LanguageOf(candidate);
        if (code.empty())
            continue;
        if (code == "C")
            break;
        if (code == kOriginal || has(code))
            return code;
        otherLanguage = true;
    }
    return std::string(otherLanguage ? kFallback : kOriginal);
}

bool IsLanguageCode(std::string_view code)
{
    if (code.size() < 2 || code.size() > 3)
        return false;
    for (char c : code)
        if (c < 'a' || c > 'z')
            return false;
    return true;
}

// programDir has to end in a slash, as nothing is put between the two: "/zellik/" and "uk" give
// "/zellik/uk/".
CString LanguageFolder(const CString& programDir, std::string_view code)
{
    return programDir + CString::FromUtf8(code) + u"/";
}

bool HasLanguage(const CString& programDir, std::string_view code)
{
    // The form is checked before the path is built, so a code with a slash or a dot never becomes
    // part of a file name here.
    return code == kOriginal
        || (IsLanguageCode(code) && IsRegularFile(LanguageFolder(programDir, code) + kCatalogueName));
}

bool UseLanguage(const CString& programDir, std::string_view code)
{
    if (code == kOriginal) {
        platform::system::SetActiveLanguage(std::string(kOriginal), std::nullopt);
        return true;
    }
    // A failed load returns before SetActiveLanguage is called, so the language active until then
    // stays.
    auto catalogue = platform::system::Catalogue::Load(LanguageFolder(programDir, code) + kCatalogueName);
    if (!catalogue)
        return false;
    platform::system::SetActiveLanguage(std::string(code), std::move(catalogue));
    return true;
}

bool StartLanguage(const CString& programDir, const std::optional<std::string>& requested, const char* program)
{
    if (requested) {
        // Asked separately from UseLanguage, so that an absent catalogue and an unreadable one get
        // different messages.
        if (!HasLanguage(programDir, *requested)) {
            std::fprintf(stderr, "%s: there is no language '%s' here\n", program, requested->c_str());
            return false;
        }
        if (!UseLanguage(programDir, *requested)) {
            std::fprintf(stderr, "%s: the catalogue of '%s' cannot be read\n", program, requested->c_str());
            return false;
        }
        return true;
    }
    const std::string code = ChooseLanguage(LocaleCandidates([](const char* name) { return std::getenv(name); }),
                                            [&](std::string_view c) { return HasLanguage(programDir, c); });
    // A damaged catalogue found by the locale is no reason to refuse to start: the original texts stay.
    if (!UseLanguage(programDir, code))
        std::fprintf(stderr, "%s: the catalogue of '%s' cannot be read; the texts stay Russian\n", program,
                     code.c_str());
    return true;
}

}
