// SPDX-License-Identifier: MIT
// The Xlib handler for a lost display connection, which runs the program's last action before it ends.
#include "platform/backend/sdl/display_lost.h"

#include <cstdio>
#include <unistd.h>

#ifdef ZELLIK_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace platform::sdl {

namespace {

void (*g_keep)() = nullptr;

#ifdef ZELLIK_HAVE_X11
// Xlib exits when this returns, and nothing of the connection may be used; the process ends here itself,
// without the destructors that would still talk to the display.
int OnDisplayLost(Display* display)
{
    std::fprintf(stderr, "zellik: the connection to the display %s is lost\n", display ? DisplayString(display) : "");
    if (auto keep = g_keep) {
        g_keep = nullptr;
        keep();
    }
    std::fflush(nullptr);
    _exit(1);
}
#endif

}

void SetDisplayLostAction(void (*keep)())
{
    g_keep = keep;
}

void WatchForALostDisplay()
{
#ifdef ZELLIK_HAVE_X11
    // One handler for the whole process: SDL's connection is made by the same Xlib.
    XSetIOErrorHandler(OnDisplayLost);
#endif
}

}
