// SPDX-License-Identifier: MIT
// The language the program speaks: chosen by an option or the locale, its catalogue, and its own pictures.
#pragma once

#include "platform/base/cstring.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lang {

// The original texts and pictures: shown when nothing asks for another language.
inline constexpr std::string_view kOriginal = "ru";
// What a locale naming a language the game lacks gets.
inline constexpr std::string_view kFallback = "en";

// The language of a locale or browser name ("uk_UA.UTF-8", "en-GB", "de@euro" give "uk", "en", "de"),
// lower-cased; "C" and "POSIX" (with any codeset) give "C".
std::string LanguageOf(std::string_view locale);

// gettext's order: the entries of LANGUAGE (colon-separated), then the first set of LC_ALL, LC_MESSAGES and LANG.
std::vector<std::string> LocaleCandidates(const std::function<const char*(const char*)>& getenv);

// The first candidate whose language the game has; a "C" or "POSIX" candidate met first gives the original;
// candidates that all name other languages give the fallback; none gives the original.
std::string ChooseLanguage(const std::vector<std::string>& candidates,
                           const std::function<bool(std::string_view)>& has);

// The languages this build has, the original first, then each catalogue's.
std::vector<std::string> BuiltLanguages();
// Some of them as a message names them: "ru, en, uk".
std::string LanguageListText(const std::vector<std::string>& codes);

// A name that --lang may take: two or three lower-case letters.
bool IsLanguageCode(std::string_view code);

// The folder of a language's catalogue and pictures inside the program folder: "<code>/".
CString LanguageFolder(const CString& programDir, std::string_view code);
// Whether the program folder has the language: the original always, another with its catalogue there.
bool HasLanguage(const CString& programDir, std::string_view code);

// Makes `code` the language in use (its catalogue active); false, with the original kept, when its
// catalogue cannot be read.
bool UseLanguage(const CString& programDir, std::string_view code);
// The start-up's whole rule: `requested` (--lang) when given, else the locale. False after a message on
// stderr when `requested` names a language the game does not have.
bool StartLanguage(const CString& programDir, const std::optional<std::string>& requested, const char* program);

}
