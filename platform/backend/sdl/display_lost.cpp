// SPDX-License-Identifier: MIT
// The Xlib handler for a lost display connection, which runs the program's last action before it ends.
#include "platform/backend/sdl/display_lost.h"

#include <atomic>
#include <cstdio>
#include <pthread.h>
#include <unistd.h>

#ifdef ZELLIK_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace platform::sdl {

namespace {

void (*g_keep)() = nullptr;
pthread_t g_mainThread {};
bool g_mainKnown = false;
std::atomic<bool> g_lost { false };
std::atomic<pthread_t> g_ending {};  // the thread that runs the end

[[noreturn]] void WaitForTheEnd()
{
    for (;;)
        pause();
}

#ifdef ZELLIK_HAVE_X11
// Xlib exits when this returns, and nothing of the connection may be used; the process ends here itself,
// without the destructors that would still talk to the display.
int OnDisplayLost(Display* display)
{
    // Other threads talk to the display too (SDL wakes the main thread's wait through a connection of its
    // own): only the main thread, which owns the game, saves it and ends the program. It meets the lost
    // display itself at its next wait at the latest; any other thread waits here for that end.
    const pthread_t self = pthread_self();
    if (g_mainKnown && !pthread_equal(self, g_mainThread))
        WaitForTheEnd();
    if (g_lost.exchange(true)) {
        // On the ending thread the saving itself met the lost display: nothing more can be done.
        if (pthread_equal(self, g_ending.load()))
            _exit(1);
        WaitForTheEnd();
    }
    g_ending.store(self);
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
    g_mainThread = pthread_self();
    g_mainKnown = true;
}

void WatchForALostDisplay()
{
#ifdef ZELLIK_HAVE_X11
    // One handler for the whole process: SDL's connection is made by the same Xlib.
    XSetIOErrorHandler(OnDisplayLost);
#endif
}

}
