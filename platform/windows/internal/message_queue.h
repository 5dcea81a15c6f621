// SPDX-License-Identifier: MIT
// The posted messages of the run, handled one by one in the order they were posted.
#pragma once

#include "platform/windows/message.h"

#include <deque>
#include <optional>
#include <utility>

namespace platform {

class MessageQueue {
public:
    void Post(HWND hwnd, const Message& msg) { m_queue.emplace_back(hwnd, msg); }
    bool Empty() const { return m_queue.empty(); }
    std::optional<std::pair<HWND, Message>> Take()
    {
        if (m_queue.empty())
            return std::nullopt;
        auto front = m_queue.front();
        m_queue.pop_front();
        return front;
    }

private:
    std::deque<std::pair<HWND, Message>> m_queue;
};

}
