// SPDX-License-Identifier: MIT
// Turns the signals that ask a program to end into a request to close the desktop window, safely from a
// signal handler.
#pragma once

#include <cstdint>
#include <mutex>
#include <thread>

namespace platform::sdl {

// While it lives, the signals that would end the program (SIGHUP from a closed terminal, SIGINT, SIGQUIT,
// SIGTERM, SIGUSR1, SIGUSR2, SIGALRM) set a flag and wake the event wait with an SDL user event of type
// `eventType`, so each leaves as closing the window does and keeps the game; SIGPIPE is ignored (a write to a
// closed pipe or terminal fails instead). A signal that was ignored when the program started (nohup) stays
// ignored. The handler only stores the flag and writes one byte to a pipe (both async-signal-safe);
// a small thread reads the pipe and pushes the event, since SDL_PushEvent takes locks a handler must not.
// Made before SDL runs (the first frame comes without it), the signals are caught from the start and the
// event is pushed once SDL's queue exists (WakeWith); a signal before then is seen by the first wait's check.
class CloseSignals {
public:
    explicit CloseSignals(std::uint32_t eventType = 0);
    ~CloseSignals();
    CloseSignals(const CloseSignals&) = delete;
    CloseSignals& operator=(const CloseSignals&) = delete;

    bool Installed() const { return m_installed; }

    // The SDL event type to push from now on; 0 pushes none (before SDL starts, after it stops).
    void WakeWith(std::uint32_t eventType);

    // True once for each burst of signals since the last call.
    static bool TakeRequest();

private:
    void Watch();

    std::mutex m_wakeLock;
    std::uint32_t m_eventType = 0;  // under m_wakeLock
    bool m_installed = false;
    std::thread m_watcher;
};

}
