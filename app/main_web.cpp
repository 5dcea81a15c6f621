// SPDX-License-Identifier: MIT
// zellik in a browser: the game on the web backend, its pictures preloaded, its two data files kept in the browser.
#include "app/language.h"
#include "platform/backend/web/web_backend.h"
#include "platform/system/module_path.h"
#include "platform/windows/app.h"

#include <emscripten.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

extern "C" {
// web/files_library.js: puts the browser's copies of the data files into `dir` and copies every later change back.
void zellik_web_keep_files(const char* dir);
}

namespace {

// The program folder in the page's file system; the build preloads the delivered files into it.
constexpr const char* kProgramDir = "/zellik/";

// The languages the page asks for, as a LANGUAGE list: ?lang= first, then the browser's own, in its order.
EM_JS(void, zellik_web_languages, (char* out, int size), {
    var list = [];
    try {
        var asked = new URLSearchParams(window.location.search).get('lang');
        if (asked)
            list.push(asked);
    } catch (e) {
    }
    (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''])
        .forEach(function(l) {
            if (l)
                list.push(l);
        });
    stringToUTF8(list.join(':'), out, size);
});

// The page's own texts follow the game's language.
EM_JS(void, zellik_web_page_language, (const char* code), {
    if (Module['zellikLanguage'])
        Module['zellikLanguage'](UTF8ToString(code));
});

// The same rule as the desktop's locale: the first language the game has; a browser always names one, so one
// in another language gets English.
void ChooseLanguage()
{
    char list[512] = {};
    zellik_web_languages(list, sizeof list);
    std::vector<std::string> candidates;
    std::string rest = list;
    for (std::size_t colon; (colon = rest.find(':')) != std::string::npos; rest.erase(0, colon + 1))
        candidates.push_back(rest.substr(0, colon));
    candidates.push_back(rest);
    const CString dir = CString::FromUtf8(kProgramDir);
    std::string code = lang::ChooseLanguage(candidates, [&](std::string_view c) { return lang::HasLanguage(dir, c); });
    if (!lang::UseLanguage(dir, code))
        code = std::string(lang::kOriginal);
    zellik_web_page_language(code.c_str());
}

}

int main()
{
    auto backend = platform::web::WebBackend::Create();
    if (!backend) {
        std::fputs("zellik: the page has no canvas with id \"screen\"\n", stderr);
        return 1;
    }
    zellik_web_keep_files(kProgramDir);
    SetModulePathOverride(CString::FromUtf8(std::string(kProgramDir) + "zellik"));
    ChooseLanguage();
    platform::SetBackend(backend.get());
    const int result = AfxWinMain();
    platform::SetBackend(nullptr);
    platform::web::NotifyFinished(result);
    return result;
}
