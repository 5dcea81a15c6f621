// SPDX-License-Identifier: MIT
// A clock that moves only when a test says so, and window timers on it that keep the window layer's rules.
#pragma once

#include <cstdint>
#include <map>

namespace testsupport {

// Milliseconds from 0; never goes back.
class ManualClock {
public:
    std::int64_t Now() const { return m_now; }
    void AdvanceTo(std::int64_t t)
    {
        if (t > m_now)
            m_now = t;
    }
    void Advance(std::int64_t ms) { AdvanceTo(m_now + ms); }

private:
    std::int64_t m_now = 0;
};

// Timers by id: starting a running id restarts its countdown, at most one expiry per timer is pending (late
// expiries coalesce), a stop or restart inside a handler discards the expiry it replaces, and timers due at
// the same millisecond fire in the order they were (re)started.
class ManualTimers {
public:
    explicit ManualTimers(ManualClock& clock) : m_clock(clock) {}

    void Start(unsigned id, unsigned ms) { m_timers[id] = Timer { ms, m_clock.Now() + ms, ++m_startOrder }; }
    void Stop(unsigned id) { m_timers.erase(id); }
    bool Running(unsigned id) const { return m_timers.count(id) != 0; }

    // Delivers every expiry due up to time t to deliver(id), earliest first; the clock then stands at t (or
    // later, when a handler let time pass).
    template <class Deliver> void RunUntil(std::int64_t t, Deliver&& deliver)
    {
        for (;;) {
            auto next = m_timers.end();
            for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
                if (it->second.due > t)
                    continue;
                if (next == m_timers.end() || it->second.due < next->second.due
                    || (it->second.due == next->second.due && it->second.order < next->second.order))
                    next = it;
            }
            if (next == m_timers.end())
                break;
            m_clock.AdvanceTo(next->second.due);
            // Rescheduled before delivery: one pending expiry at most, and a stop or restart inside wins.
            next->second.due = m_clock.Now() + next->second.interval;
            const unsigned id = next->first;
            deliver(id);
        }
        m_clock.AdvanceTo(t);
    }

private:
    struct Timer {
        unsigned interval = 0;
        std::int64_t due = 0;
        std::uint64_t order = 0;
    };

    ManualClock& m_clock;
    std::map<unsigned, Timer> m_timers;
    std::uint64_t m_startOrder = 0;
};

}
