// SPDX-License-Identifier: MIT
// The timers of every window: countdowns, coalesced pending expiries, the delivery order and the holds.
#pragma once

#include "platform/windows/message.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace platform {

class TimerTable {
public:
    using FailureHook = std::function<bool(const CWnd&, UINT)>;

    // Starts or restarts timer `id` of `wnd` now; returns the id, or 0 when nothing was started.
    UINT Set(const CWnd& wnd, UINT id, UINT ms);
    bool Kill(HWND wnd, UINT id);
    // Every timer and hold of a window that goes away.
    void KillAll(HWND wnd);

    struct Expiry {
        HWND wnd;
        UINT id = 0;
    };
    // The expiry to deliver now, if any: the earliest pending one of a window that is not held, ties in the order
    // the timers were (re)started. Taking it clears it.
    std::optional<Expiry> TakeDue(std::uint64_t now);
    // The earliest countdown of a window that is not held.
    std::optional<std::uint64_t> NextDeadline() const;

    void Hold(HWND wnd) { ++m_holds[wnd.id]; }
    void Release(HWND wnd);

    void SetFailureHook(FailureHook hook) { m_failureHook = std::move(hook); }

private:
    struct Timer {
        HWND wnd;
        UINT id = 0;
        UINT interval = 1;
        std::uint64_t due = 0;
        std::uint64_t seq = 0;
        bool pending = false;
        std::uint64_t pendingAt = 0;
    };
    bool Held(HWND wnd) const { return m_holds.contains(wnd.id); }
    void CollectDue(std::uint64_t now);

    std::vector<Timer> m_timers;
    std::uint64_t m_seq = 0;
    std::map<std::uint32_t, int> m_holds;  // window -> live holds, never zero
    FailureHook m_failureHook;
};

}
