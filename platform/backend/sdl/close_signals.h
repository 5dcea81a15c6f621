// SPDX-License-Identifier: MIT
// Turns the signals that ask a program to end into a request to close the desktop window, safely from a
// signal handler.
#pragma once

#include <cstdint>
#include <thread>

namespace platform::sdl {

// While it lives, the signals that would end the program (SIGHUP from a closed terminal, SIGINT, SIGQUIT,
// SIGTERM, SIGUSR1, SIGUSR2, SIGALRM) set a flag and wake the event wait with an SDL user event of type
// `eventType`, so each leaves as closing the window does and keeps the game; SIGPIPE is ignored (a write to a
// closed pipe or terminal fails instead). A signal that was ignored when the program started (nohup) stays
// ignored. The handler only stores the flag and writes one byte to a pipe (both async-signal-safe);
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
