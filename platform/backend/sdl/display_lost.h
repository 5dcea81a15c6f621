// SPDX-License-Identifier: MIT
// What happens when the X display goes away under the program (the server ended, the connection broke).
#pragma once

namespace platform::sdl {

// Xlib ends the process once the display is lost, from inside whatever call found it out, so no window can
// be asked for anything: `keep` runs then (the game saves its state straight to its file), and the program
// ends with exit code 1. Set by the main thread, before the window opens; the action runs on that thread
// only. Nothing runs where the display is not an X one.
void SetDisplayLostAction(void (*keep)());

// Called by the backend once SDL has its display: from then on a lost display runs the action.
void WatchForALostDisplay();

}
