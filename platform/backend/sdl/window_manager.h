// SPDX-License-Identifier: MIT
// What the desktop's window manager does for the desktop window: whether one runs (full screen on X11 is a
// request that only one acts on), the frame it will put around the window, and activating another window.
#pragma once

#include "platform/backend/sdl/screen_layout.h"

struct SDL_Window;
struct _XDisplay;  // Xlib's Display, named without Xlib's header and its macros

namespace platform::sdl {

// The same on an X connection and window of our own (the first frame's, before SDL runs).
bool HasWindowManager(_XDisplay* display);
FrameExtents ExpectedFrame(_XDisplay* display, unsigned long window);
void BringToFront(_XDisplay* display, unsigned long ours, int pid);

// Asks SDL's X connection for the input of a window SDL took over (SDL_CreateWindowFrom selects none of
// it): the events SDL selects on a window it makes itself.
void SelectInputOf(SDL_Window* window);

// False only on an X11 display where no window manager announces itself; true elsewhere (Wayland, other drivers).
bool HasWindowManager(SDL_Window* window);

// The frame the window manager will draw around `window` once it is shown, asked before it is shown
// (_NET_REQUEST_FRAME_EXTENTS, waiting a moment for the answer); none where no window manager says.
FrameExtents ExpectedFrame(SDL_Window* window);

// Brings the top-level window of process `pid` (its _NET_WM_PID) on the display of `ours` to the front: asked
// of the window manager (_NET_ACTIVE_WINDOW) where one runs, raised and focused directly where none does.
void BringToFront(SDL_Window* ours, int pid);

}
