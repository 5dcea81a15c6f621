// SPDX-License-Identifier: MIT
// Timer semantics: coalescing, restart and stop, order at the same millisecond, delivery inside boxes, holds.
#include "tests/platform/windows/layer_test.h"

#include <string>
#include <vector>

namespace {

using wtest::LayerTest;

// A top-level window that records its expiries as "id@ms" and runs test code on them.
class TimerWnd : public CWnd {
public:
    std::vector<std::string> fired;
    std::function<void(UINT)> onTimer;
    platform::Backend* clock = nullptr;

    void Open() { CreateEx(WS_POPUP | WS_VISIBLE, u"", CRect(0, 26, 100, 100), nullptr); }
    void OnTimer(UINT id)
    {
        fired.push_back(std::to_string(id) + "@" + std::to_string(platform::CurrentBackend().NowMs()));
        if (onTimer)
            onTimer(id);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TimerWnd, CWnd)
    ON_WM_TIMER()
END_MESSAGE_MAP()

// Runs a modal loop on `wnd` until the script ends it (a call to EndModalLoop).
void RunUntilEnded(CWnd& wnd)
{
    wnd.RunModalLoop();
}

class Timers : public LayerTest {};

TEST_F(Timers, LateExpiriesCoalesceAndTheRhythmContinues)
{
    TimerWnd w;
    w.Open();
    ASSERT_EQ(w.SetTimer(1, 10, nullptr), 1u);
    // The clock jumps 35 ms while the program is busy: one expiry, not three.
    backend.ThenCall([&] { backend.clock.Advance(35); }).ThenWait(15).ThenCall([&] { w.EndModalLoop(0); });
    RunUntilEnded(w);
    EXPECT_EQ(w.fired, (std::vector<std::string> { "1@35", "1@40", "1@50" }));
}

TEST_F(Timers, SameMillisecondFiresInStartOrderAndRestartMovesToTheBack)
{
    TimerWnd w;
    w.Open();
    w.SetTimer(7, 10, nullptr);
    w.SetTimer(3, 10, nullptr);
    w.SetTimer(5, 10, nullptr);
    w.SetTimer(7, 10, nullptr);  // restarted last: fires last
    backend.ThenWait(10).ThenCall([&] { w.EndModalLoop(0); });
    RunUntilEnded(w);
    EXPECT_EQ(w.fired, (std::vector<std::string> { "3@10", "5@10", "7@10" }));
}

TEST_F(Timers, StopAndRestartDiscardAnUndeliveredExpiry)
{
    TimerWnd w;
    w.Open();
    w.SetTimer(1, 10, nullptr);
    w.SetTimer(2, 10, nullptr);
    w.SetTimer(3, 10, nullptr);
    // At 10 ms all three are pending; timer 1's handler stops 2 and restarts 3 before they are delivered.
    w.onTimer = [&](UINT id) {
        if (id == 1 && w.fired.size() == 1) {
            w.KillTimer(2);
            w.SetTimer(3, 10, nullptr);
        }
    };
    backend.ThenWait(25).ThenCall([&] { w.EndModalLoop(0); });
    RunUntilEnded(w);
    EXPECT_EQ(w.fired, (std::vector<std::string> { "1@10", "1@20", "3@20" }));
}

TEST_F(Timers, KilledAndDestroyedTimersNeverFire)
{
    TimerWnd w;
    w.Open();
    w.SetTimer(1, 10, nullptr);
    EXPECT_TRUE(w.KillTimer(1));
    EXPECT_FALSE(w.KillTimer(1));
    {
        TimerWnd gone;
        gone.Open();
        gone.SetTimer(4, 5, nullptr);
    }
    backend.ThenWait(30).ThenCall([&] { w.EndModalLoop(0); });
    RunUntilEnded(w);
    EXPECT_TRUE(w.fired.empty());
}

TEST_F(Timers, FailureHookMakesSetTimerReturnZero)
{
    TimerWnd w;
    w.Open();
    platform::SetTimerFailureHook([](const CWnd&, UINT id) { return id == 5; });
    EXPECT_EQ(w.SetTimer(5, 10, nullptr), 0u);
    EXPECT_EQ(w.SetTimer(6, 10, nullptr), 6u);
    backend.ThenWait(10).ThenCall([&] { w.EndModalLoop(0); });
    RunUntilEnded(w);
    EXPECT_EQ(w.fired, (std::vector<std::string> { "6@10" }));
}

TEST_F(Timers, ExpiriesArriveReentrantlyWhileAMessageBoxIsOpen)
{
    TimerWnd w;
    w.Open();
    w.SetTimer(1, 10, nullptr);
    int result = 0;
    int depthSeen = 0;
    int depth = 0;
    w.onTimer = [&](UINT) {
        depthSeen = std::max(depthSeen, depth);
        if (w.fired.size() == 1) {
            ++depth;
            result = w.MessageBox(u"box", nullptr, MB_OK);
            --depth;
        }
    };
    backend.ThenWait(10).ThenWait(30).ThenKey(platform::Key::Return).ThenCall([&] { w.EndModalLoop(0); });
    RunUntilEnded(w);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(w.fired, (std::vector<std::string> { "1@10", "1@20", "1@30", "1@40" }));
    EXPECT_EQ(depthSeen, 1);
}

TEST_F(Timers, AHeldWindowGetsOneExpiryPerTimerAfterTheBoxCloses)
{
    TimerWnd w;
    TimerWnd other;
    w.Open();
    other.Open();
    w.SetTimer(1, 10, nullptr);
    w.SetTimer(2, 15, nullptr);
    other.SetTimer(9, 10, nullptr);
    w.onTimer = [&](UINT id) {
        if (id == 1 && w.fired.size() == 1) {
            platform::TimerHold hold(w);
            w.MessageBox(u"no sound", nullptr, MB_OK);
        }
    };
    // The box is open from 10 to 50 ms.
    backend.ThenWait(10).ThenWait(40).ThenKey(platform::Key::Return).ThenCall([&] { w.EndModalLoop(0); });
    RunUntilEnded(w);
    EXPECT_EQ(w.fired, (std::vector<std::string> { "1@10", "2@50", "1@50" }));
    // Other windows' timers go on while the box is open.
    EXPECT_EQ(other.fired, (std::vector<std::string> { "9@10", "9@20", "9@30", "9@40", "9@50" }));
}

}
