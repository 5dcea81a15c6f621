// SPDX-License-Identifier: MIT
// zellik in a browser: the game on the web backend, its pictures preloaded, its two data files kept in the browser.
#include "platform/backend/web/web_backend.h"
#include "platform/system/module_path.h"
#include "platform/windows/app.h"

#include <emscripten.h>

#include <cstdio>
#include <string>

namespace {

// The program folder in the page's file system; the build preloads the delivered files into it.
constexpr const char* kProgramDir = "/zellik/";

// The files the game writes (in place, as on the desktop) and the browser keeps between visits.
// A stored copy replaces the delivered one before the game starts; after that each change is copied back
// whenever the game waits, and once more when it ends, so leaving the page keeps them as closing the window does.
EM_JS(void, zellik_web_restore_files, (const char* dir), {
    var folder = UTF8ToString(dir);
    Module['zellikStored'] = {};
    ['lastg.sav', 'score.scr'].forEach(function(name) {
        var text = null;
        try { text = window.localStorage.getItem('zellik/' + name); } catch (e) {}
        if (text === null) return;
        try {
            var bytes = Uint8Array.from(atob(text), function(c) { return c.charCodeAt(0); });
            FS.writeFile(folder + name, bytes);
            Module['zellikStored'][name] = text;
        } catch (e) {
            console.warn('zellik: the stored ' + name + ' could not be read back: ' + e);
        }
    });
});

EM_JS(void, zellik_web_store_files, (const char* dir), {
    var folder = UTF8ToString(dir);
    var stored = Module['zellikStored'] || (Module['zellikStored'] = {});
    ['lastg.sav', 'score.scr'].forEach(function(name) {
        var text = null;
        try {
            var bytes = FS.readFile(folder + name);
            var binary = "";
            for (var i = 0; i < bytes.length; ++i) binary += String.fromCharCode(bytes[i]);
            text = btoa(binary);
        } catch (e) {}
        if (stored[name] === text) return;
        try {
            if (text === null) window.localStorage.removeItem('zellik/' + name);
            else window.localStorage.setItem('zellik/' + name, text);
            stored[name] = text;
        } catch (e) {
            console.warn('zellik: the browser would not keep ' + name + ': ' + e);
        }
    });
});

void StoreFiles()
{
    zellik_web_store_files(kProgramDir);
}

}

int main()
{
    auto backend = platform::web::WebBackend::Create();
    if (!backend) {
        std::fputs("zellik: the page has no canvas with id \"screen\"\n", stderr);
        return 1;
    }
    zellik_web_restore_files(kProgramDir);
    SetModulePathOverride(CString::FromUtf8(std::string(kProgramDir) + "zellik"));
    backend->SetBeforeWait(StoreFiles);
    platform::SetBackend(backend.get());
    const int result = AfxWinMain();
    StoreFiles();
    platform::SetBackend(nullptr);
    platform::web::NotifyFinished(result);
    return result;
}
