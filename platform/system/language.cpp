// SPDX-License-Identifier: MIT
// Keeps the language in use, translates through its catalogue and finds its own copies of delivered files.
#include "platform/system/language.h"

#include <sys/stat.h>

namespace platform::system {

namespace {

// Keeps one language code and optional catalogue for the whole process, replaced together. Text
// and file lookups both switch on the catalogue's presence: without one, the original text or path
// comes back whatever the code says.
struct Active {
    std::string code = "ru";
    std::optional<Catalogue> catalogue;
};

Active& State()
{
    static Active active;
    return active;
}

}

void SetActiveLanguage(std::string code, std::optional<Catalogue> catalogue)
{
    State() = Active { std::move(code), std::move(catalogue) };
}

const std::string& ActiveLanguage()
{
    return State().code;
}

// Points into the shared state, so don't keep it across SetActiveLanguage, which may destroy the
// catalogue.
const Catalogue* ActiveCatalogue()
{
    return State().catalogue ? &*State().catalogue : nullptr;
}

std::u16string TranslateText(std::u16string_view text)
{
    if (const Catalogue* c = ActiveCatalogue()) {
        if (auto found = c->Find(text))
            return std::move(*found);
    }
    return std::u16string(text);
}

CString TranslateText(const CString& text)
{
    if (!ActiveCatalogue())
        return text;
    return CString(TranslateText(std::u16string_view(text)));
}

CString LanguageFile(const CString& folder, const CString& name)
{
    if (ActiveCatalogue()) {
        CString own = folder + CString::FromUtf8(ActiveLanguage()) + u"/" + name;
        struct stat st {};
        // With code "de", "pics/" and "a.bmp" test pics/de/a.bmp; `folder` must bring its own
        // trailing slash.
        if (::stat(own.ToBytes().c_str(), &st) == 0 && S_ISREG(st.st_mode))
            return own;
    }
    return folder + name;
}

}
