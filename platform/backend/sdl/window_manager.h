// SPDX-License-Identifier: MIT
// What the desktop's window manager does for the desktop window: whether one runs (full screen on X11 is a
// request that only one acts on), the frame it will put around the window, and activating another window.
#pragma once

#include "platform/backend/sdl/screen_layout.h"

struct SDL_Window;

namespace platform::sdl {

// False only on an X11 display where no window manager announces itself; true elsewhere (Wayland, other drivers).
bool HasWindowManager(SDL_Window* window);

// The frame the window manager will draw around `window` once it is shown, asked before it is shown
// (_NET_REQUEST_FRAME_EXTENTS, waiting a moment for the answer); none where no window manager says.
FrameExtents ExpectedFrame(SDL_Window* window);

// Brings the top-level window of process `pid` (its _NET_WM_PID) on the display of `ours` to the front: asked
// of the window manager (_NET_ACTIVE_WINDOW) where one runs, raised and focused directly where none does.
void BringToFront(SDL_Window* ours, int pid);

}
