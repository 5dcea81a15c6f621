// SPDX-License-Identifier: MIT
// The one load of libSDL2 and the look-up of its calls.
#include "platform/backend/sdl/sdl_library.h"

#include <SDL_syswm.h>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

namespace platform::sdl {

namespace {

// The library's soname: the ABI this program was built against.
constexpr const char* kSoname = "libSDL2-2.0.so.0";

struct Loaded {
    SdlLibrary calls;
    bool ok = false;
    std::string error;
};

Loaded LoadOnce()
{
    Loaded loaded;
    // Never unloaded: SDL's threads and handlers live until the program ends.
    void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        loaded.error = why ? why : kSoname;
        return loaded;
    }
#define ZELLIK_SDL_LOOKUP(name)                                                    \
    loaded.calls.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
    if (!loaded.calls.name) {                                                      \
        loaded.error = std::string(kSoname) + " has no " #name;                    \
        return loaded;                                                             \
    }
    ZELLIK_SDL_CALLS(ZELLIK_SDL_LOOKUP)
    ZELLIK_SDL_LOOKUP(SDL_GetWindowWMInfo)
#undef ZELLIK_SDL_LOOKUP
    loaded.ok = true;
    return loaded;
}

const Loaded& Library()
{
    // Loaded once, whichever thread asks first (the sound thread, a signal watcher, the main thread).
    static const Loaded loaded = LoadOnce();
    return loaded;
}

}

bool LoadSdl(std::string& error)
{
    const Loaded& loaded = Library();
    if (!loaded.ok)
        error = "cannot load SDL: " + loaded.error;
    return loaded.ok;
}

const SdlLibrary& Sdl()
{
    const Loaded& loaded = Library();
    if (!loaded.ok) {
        std::fprintf(stderr, "zellik: cannot load SDL: %s\n", loaded.error.c_str());
        std::exit(1);
    }
    return loaded.calls;
}

}
