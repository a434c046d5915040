/*
 * Runs the Win32 toolkit on the test thread's own message queue, draining it once with pumpPending
 * and twice blocking in runMessageLoop. The loop is woken by timer ticks in one test and by a
 * message from another thread in the other. Both times it ends at WM_QUIT and returns that
 * message's exit code.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <thread>
#include <vector>

#include "toolkit/timer.h"
#include "toolkit/win32/win32_toolkit.h"

namespace {

TEST(Win32Pump, EmptiesTheQueueAndFiresOnlyDueTimers) {
    tk::Win32Toolkit toolkit;
    int dueTicks = 0, laterTicks = 0;
    // An interval of 0 is due at once, yet one pump must give exactly one tick, while the
    // hour-long timer stays silent.
    tk::Timer due(toolkit.timers(), L"due", 0);
    tk::Timer later(toolkit.timers(), L"later", 3'600'000);
    due.onTick = [&] { ++dueTicks; };
    later.onTick = [&] { ++laterTicks; };
    due.setEnabled(true);
    later.setEnabled(true);
    for (int i = 0; i < 3; ++i) PostThreadMessageW(GetCurrentThreadId(), WM_APP + i, 0, 0);

    toolkit.pumpPending();

    MSG left;
    EXPECT_FALSE(PeekMessageW(&left, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(dueTicks, 1);
    EXPECT_EQ(laterTicks, 0);
}

TEST(Win32Pump, LoopWaitsForTimersAndEndsAtQuit) {
    tk::Win32Toolkit toolkit;
    tk::Timer first(toolkit.timers(), L"first", 30);
    // Though its interval is shorter, this timer is enabled only by the first one's tick, so it
    // must come second.
    tk::Timer second(toolkit.timers(), L"second", 10);
    std::vector<std::wstring> ticks;
    // A chain as the program's timers make one: each turns itself off and the next on.
    first.onTick = [&] {
        ticks.push_back(L"first");
        first.setEnabled(false);
        second.setEnabled(true);
    };
    second.onTick = [&] {
        ticks.push_back(L"second");
        second.setEnabled(false);
        PostQuitMessage(5);
    };
    first.setEnabled(true);

    EXPECT_EQ(toolkit.runMessageLoop(), 5);
    EXPECT_EQ(ticks, (std::vector<std::wstring>{L"first", L"second"}));
}

TEST(Win32Pump, LoopWithoutTimersWakesForAMessage) {
    tk::Win32Toolkit toolkit;
    // Read before the thread starts, because inside the poster the same call would return the
    // poster's id.
    const DWORD loopThread = GetCurrentThreadId();
    // Posted from elsewhere while the loop waits with no timer to wake it.
    std::thread poster([loopThread] {
        Sleep(50);
        PostThreadMessageW(loopThread, WM_QUIT, 3, 0);
    });
    const int code = toolkit.runMessageLoop();
    poster.join();
    EXPECT_EQ(code, 3);
}

}  // namespace
