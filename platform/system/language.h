// SPDX-License-Identifier: MIT
// The language in use: its catalogue, which every shown text passes through, and its own copies of pictures.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/program_text.h"
#include "platform/system/catalogue.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform::system {

// Makes `code` the language in use with its catalogue; without a catalogue the original texts are shown.
// Until it is called the language is the original's, "ru".
void SetActiveLanguage(std::string code, std::optional<Catalogue> catalogue);
const std::string& ActiveLanguage();
const Catalogue* ActiveCatalogue();

// `text` in the language in use: its translation, else `text` itself.
CString TranslateText(const CString& text);
std::u16string TranslateText(std::u16string_view text);

// The delivered file `name` of `folder` in the language in use: folder/<code>/name where that is a regular
// file, else folder/name, the original.
CString LanguageFile(const CString& folder, const CString& name);

}
