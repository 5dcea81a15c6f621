// SPDX-License-Identifier: MIT
// Puts a test program that opens SDL windows or sound on SDL's dummy drivers, so it needs no display and
// no sound card.
#pragma once

#include <cstdlib>

namespace testsupport {

// Set before main; an explicit choice in the environment still wins.
[[maybe_unused]] inline const bool g_sdlDummyDrivers = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

}
