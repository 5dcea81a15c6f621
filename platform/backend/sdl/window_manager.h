// SPDX-License-Identifier: MIT
// Whether a window manager runs for the desktop window: full screen on X11 is a request that only one acts on.
#pragma once

struct SDL_Window;

namespace platform::sdl {

// False only on an X11 display where no window manager announces itself; true elsewhere (Wayland, other drivers).
bool HasWindowManager(SDL_Window* window);

}
