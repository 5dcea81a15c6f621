// SPDX-License-Identifier: MIT
// Timers: countdowns per window and id, one pending expiry at most, delivery order, holds and the failure seam.
#include "platform/windows/internal/window_system.h"

#include "platform/backend/backend.h"

#include <algorithm>

namespace platform {

// Keeps a flat list of countdowns keyed by window handle and id, and turns elapsed time into
// single expiries for the message loop. Set starts or restarts an entry, TakeDue marks what has
// run out through CollectDue and hands back one expiry per call, and NextDeadline bounds the
// loop's wait. Countdowns of a held window keep running, but both calls pass over them until its
// last hold is released.
UINT TimerTable::Set(const CWnd& wnd, UINT id, UINT ms)
{
    const HWND h = wnd.GetSafeHwnd();
    if (!h || id == 0)
        return 0;
    if (m_failureHook && m_failureHook(wnd, id))
        return 0;
    const std::uint64_t now = CurrentBackend().NowMs();
    auto it = std::find_if(m_timers.begin(), m_timers.end(), [&](const Timer& t) { return t.wnd == h && t.id == id; });
    if (it == m_timers.end()) {
        m_timers.push_back({});
        it = m_timers.end() - 1;
    }
    // A restart begins a fresh countdown and throws away an expiry that was not delivered.
    it->wnd = h;
    it->id = id;
    // At least 1, because CollectDue divides by the interval.
    it->interval = std::max(ms, 1u);
    it->due = now + it->interval;
    it->seq = ++m_seq;
    it->pending = false;
    return id;
}

bool TimerTable::Kill(HWND wnd, UINT id)
{
    auto it
        = std::find_if(m_timers.begin(), m_timers.end(), [&](const Timer& t) { return t.wnd == wnd && t.id == id; });
    if (!wnd || it == m_timers.end())
        return false;
    m_timers.erase(it);
    return true;
}

void TimerTable::KillAll(HWND wnd)
{
    std::erase_if(m_timers, [&](const Timer& t) { return t.wnd == wnd; });
    m_holds.erase(wnd.id);
}

void TimerTable::CollectDue(std::uint64_t now)
{
    for (Timer& t : m_timers) {
        if (t.due > now)
            continue;
        // However late we are, one expiry is pending at most.
        if (!t.pending) {
            t.pending = true;
            // The first undelivered due time stays, so further missed periods do not move the
            // expiry back in the delivery order.
            t.pendingAt = t.due;
        }
        // Moves to the first period end after now without shifting the rhythm: due 100, interval
        // 50, now 230 gives 100 + (130 / 50 + 1) * 50 = 250.
        t.due += ((now - t.due) / t.interval + 1) * t.interval;
    }
}

std::optional<TimerTable::Expiry> TimerTable::TakeDue(std::uint64_t now)
{
    CollectDue(now);
    Timer* best = nullptr;
    for (Timer& t : m_timers) {
        if (!t.pending || Held(t.wnd))
            continue;
        // The oldest expiry goes first; at equal times, the timer whose last Set came earlier.
        if (!best || t.pendingAt < best->pendingAt || (t.pendingAt == best->pendingAt && t.seq < best->seq))
            best = &t;
    }
    if (!best)
        return std::nullopt;
    best->pending = false;
    return Expiry { best->wnd, best->id };
}

std::optional<std::uint64_t> TimerTable::NextDeadline() const
{
    std::optional<std::uint64_t> next;
    for (const Timer& t : m_timers) {
        // Otherwise the loop would wake for an expiry that TakeDue refuses to deliver.
        if (Held(t.wnd))
            continue;
        if (!next || t.due < *next)
            next = t.due;
    }
    return next;
}

void TimerTable::Release(HWND wnd)
{
    auto it = m_holds.find(wnd.id);
    // Holds are counted, so nested ones end only with the last release.
    if (it != m_holds.end() && --it->second == 0)
        m_holds.erase(it);
}

TimerHold::TimerHold(CWnd& wnd) : m_hwnd(wnd.GetSafeHwnd())
{
    if (m_hwnd)
        WindowSystem::Get().Timers().Hold(m_hwnd);
}

TimerHold::~TimerHold()
{
    // A window destroyed meanwhile took its holds with it.
    if (m_hwnd)
        WindowSystem::Get().Timers().Release(m_hwnd);
}

void SetTimerFailureHook(std::function<bool(const CWnd&, UINT)> hook)
{
    WindowSystem::Get().Timers().SetFailureHook(std::move(hook));
}

}
