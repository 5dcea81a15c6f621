// SPDX-License-Identifier: MIT
// Wakes SDL's event wait when another connection has something to read.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace platform::sdl {

// A thread waits in poll() on `fd` and, once it is readable, pushes one SDL event of `eventType`; it looks
// again only after Rearm(), as the reading itself is left to the thread that waits for SDL's events.
class ConnectionWatch {
public:
    ConnectionWatch(int fd, std::uint32_t eventType);
    ~ConnectionWatch();
    ConnectionWatch(const ConnectionWatch&) = delete;
    ConnectionWatch& operator=(const ConnectionWatch&) = delete;

    void Rearm();

private:
    void Run();

    int m_fd = -1;
    std::uint32_t m_eventType = 0;
    int m_stop[2] = { -1, -1 };
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_armed = true;  // under m_lock
    bool m_quit = false;  // under m_lock
    std::thread m_thread;
};

}
