// SPDX-License-Identifier: MIT
// The watcher thread behind ConnectionWatch.
#include "platform/backend/sdl/connection_watch.h"

#include "platform/backend/sdl/sdl_library.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace platform::sdl {

// Runs a thread that sleeps on a condition variable while disarmed and in poll() while armed, so
// data left unread cannot make it push event after event.
ConnectionWatch::ConnectionWatch(int fd, std::uint32_t eventType) : m_fd(fd), m_eventType(eventType)
{
    if (pipe2(m_stop, O_CLOEXEC) != 0)
        return;
    m_thread = std::thread([this] { Run(); });
}

ConnectionWatch::~ConnectionWatch()
{
    if (m_thread.joinable()) {
        {
            std::lock_guard lock(m_lock);
            // The flag ends a wait for Rearm(), the byte written below ends a poll(); the thread
            // may be in either, so it gets both.
            m_quit = true;
        }
        m_changed.notify_one();
        char byte = 'q';
        [[maybe_unused]] ssize_t n = write(m_stop[1], &byte, 1);
        m_thread.join();
    }
    // Closed after the join, as the thread polls the read end; if pipe2 failed, both are still -1
    // and skipped.
    for (int fd : m_stop)
        if (fd >= 0)
            close(fd);
}

void ConnectionWatch::Rearm()
{
    {
        std::lock_guard lock(m_lock);
        m_armed = true;
    }
    m_changed.notify_one();
}

void ConnectionWatch::Run()
{
    for (;;) {
        {
            std::unique_lock lock(m_lock);
            m_changed.wait(lock, [this] { return m_armed || m_quit; });
            if (m_quit)
                return;
        }
        pollfd fds[2] = { { m_fd, POLLIN, 0 }, { m_stop[0], POLLIN, 0 } };
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents)
            return;
        if (!fds[0].revents)
            continue;
        {
            // Disarmed before the push: the reader may call Rearm() at once, and clearing the flag
            // after that would leave the thread asleep.
            std::lock_guard lock(m_lock);
            m_armed = false;
        }
        // A broken connection is readable too: the reader finds out and handles it.
        SDL_Event event {};
        event.type = m_eventType;
        Sdl().SDL_PushEvent(&event);
    }
}

}
