// SPDX-License-Identifier: MIT
// Asks the X server whether a window manager runs (the root window's _NET_SUPPORTING_WM_CHECK).
#include "platform/backend/sdl/window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>

#ifdef ZELLIK_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace platform::sdl {

// Looks up a property on the X root window and answers from how that request turns out. A null
// window, a failed SDL query or a driver other than X11 counts as having a manager, as does a
// build without X11 support.
bool HasWindowManager(SDL_Window* window)
{
#ifdef ZELLIK_HAVE_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return true;
    Display* display = info.info.x11.display;
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // A property that is absent still returns Success, so the type and the item count decide.
    bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                                    &after, &data) == Success &&
                 type == XA_WINDOW && count == 1;
    if (data)
        XFree(data);
    return found;
#else
    (void)window;
    return true;
#endif
}

}
