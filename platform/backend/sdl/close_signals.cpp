// SPDX-License-Identifier: MIT
// Signal handler, wake-up pipe and watcher thread behind CloseSignals.
#include "platform/backend/sdl/close_signals.h"

#include "platform/backend/sdl/sdl_library.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace platform::sdl {

namespace {

std::atomic<bool> g_requested { false };
static_assert(std::atomic<bool>::is_always_lock_free, "the flag is set from a signal handler");
int g_pipe[2] = { -1, -1 };

constexpr int kCloseSignals[] = { SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM };
constexpr int kIgnoredSignals[] = { SIGPIPE };
struct sigaction g_oldClose[std::size(kCloseSignals)] {};
struct sigaction g_oldIgnored[std::size(kIgnoredSignals)] {};

constexpr char kWake = 'w';
constexpr char kStop = 'q';

extern "C" void OnCloseSignal(int)
{
    int savedErrno = errno;
    g_requested.store(true);
    char byte = kWake;
    // Non-blocking: a full pipe already holds a wake-up, so dropping this one loses nothing.
    [[maybe_unused]] ssize_t n = write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}

}

CloseSignals::CloseSignals(std::uint32_t eventType) : m_eventType(eventType)
{
    if (g_pipe[0] >= 0 || pipe2(g_pipe, O_CLOEXEC) != 0)
        return;
    fcntl(g_pipe[1], F_SETFL, fcntl(g_pipe[1], F_GETFL) | O_NONBLOCK);
    m_watcher = std::thread([this] { Watch(); });

    struct sigaction action {};
    action.sa_handler = OnCloseSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kCloseSignals); ++i) {
        // A signal the starter ignores stays ignored: a game started with nohup outlives its terminal.
        sigaction(kCloseSignals[i], nullptr, &g_oldClose[i]);
        if (g_oldClose[i].sa_handler != SIG_IGN)
            sigaction(kCloseSignals[i], &action, nullptr);
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (std::size_t i = 0; i < std::size(kIgnoredSignals); ++i)
        sigaction(kIgnoredSignals[i], &ignore, &g_oldIgnored[i]);
    m_installed = true;
}

CloseSignals::~CloseSignals()
{
    if (m_installed) {
        for (std::size_t i = 0; i < std::size(kCloseSignals); ++i)
            sigaction(kCloseSignals[i], &g_oldClose[i], nullptr);
        for (std::size_t i = 0; i < std::size(kIgnoredSignals); ++i)
            sigaction(kIgnoredSignals[i], &g_oldIgnored[i], nullptr);
    }
    if (m_watcher.joinable()) {
        char byte = kStop;
        // The write end is non-blocking; retry until the stop byte is in, so the join cannot hang.
        while (write(g_pipe[1], &byte, 1) != 1)
            usleep(1000);
        m_watcher.join();
    }
    if (g_pipe[0] >= 0) {
        close(g_pipe[0]);
        close(g_pipe[1]);
        g_pipe[0] = g_pipe[1] = -1;
    }
}

void CloseSignals::WakeWith(std::uint32_t eventType)
{
    std::lock_guard lock(m_wakeLock);
    m_eventType = eventType;
}

bool CloseSignals::TakeRequest()
{
    return g_requested.exchange(false);
}

void CloseSignals::Watch()
{
    for (;;) {
        char byte = 0;
        ssize_t n = read(g_pipe[0], &byte, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n != 1 || byte == kStop)
            return;
        std::lock_guard lock(m_wakeLock);
        if (m_eventType == 0)
            continue;  // no event queue yet: the flag alone tells the first wait
        SDL_Event event {};
        event.type = m_eventType;
        Sdl().SDL_PushEvent(&event);
    }
}

}
