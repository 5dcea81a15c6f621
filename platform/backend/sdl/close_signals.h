// SPDX-License-Identifier: MIT
// Turns SIGINT and SIGTERM into a request to close the desktop window, safely from a signal handler.
#pragma once

#include <cstdint>
#include <thread>

namespace platform::sdl {

// While it lives, SIGINT and SIGTERM set a flag and wake the event wait with an SDL user event of type
// `eventType`. The handler only stores the flag and writes one byte to a pipe (both async-signal-safe);
// a small thread reads the pipe and pushes the event, since SDL_PushEvent takes locks a handler must not.
class CloseSignals {
public:
    explicit CloseSignals(std::uint32_t eventType);
    ~CloseSignals();
    CloseSignals(const CloseSignals&) = delete;
    CloseSignals& operator=(const CloseSignals&) = delete;

    bool Installed() const { return m_installed; }

    // True once for each burst of signals since the last call.
    static bool TakeRequest();

private:
    void Watch();

    std::uint32_t m_eventType = 0;
    bool m_installed = false;
    std::thread m_watcher;
};

}
