/*
 * Timers run against the fake clock, which moves only by hand or by 1 ms at each pump, so every
 * tick falls at an exact time.
 */
#include <gtest/gtest.h>

#include "support/fake_toolkit.h"

namespace {

TEST(Timer, TicksOnlyWhilePumpedAndOnceWhenLate) {
    fake::Toolkit tk;
    tk::Timer timer(tk.timers(), L"t", 350);
    int ticks = 0;
    timer.onTick = [&] { ++ticks; };
    timer.setEnabled(true);
    tk.clockNow.now += 2000;  // nothing pumped for 2 s
    EXPECT_EQ(ticks, 0);
    tk.pumpPending();
    EXPECT_EQ(ticks, 1);  // one tick, not five
    // The late tick came at 2001, so the next is due at 2351; this run stops at 2350.
    tk.runFor(349);
    EXPECT_EQ(ticks, 1);  // next interval counts from the late tick
    tk.runFor(2);
    EXPECT_EQ(ticks, 2);
}

TEST(Timer, EnablingStartsTheCountAfresh) {
    fake::Toolkit tk;
    tk::Timer timer(tk.timers(), L"t", 1000);
    int ticks = 0;
    timer.onTick = [&] { ++ticks; };
    timer.setEnabled(true);
    tk.runFor(900);
    // Enabling again at 900 moves the tick from 1000 to 1900.
    timer.setEnabled(true);
    tk.runFor(900);
    EXPECT_EQ(ticks, 0);
    tk.runFor(101);
    EXPECT_EQ(ticks, 1);
    timer.setEnabled(false);
    tk.runFor(5000);
    EXPECT_EQ(ticks, 1);
}

TEST(Timer, ATickMayDestroyAnotherTimer) {
    fake::Toolkit tk;
    auto a = std::make_unique<tk::Timer>(tk.timers(), L"a", 10);
    auto b = std::make_unique<tk::Timer>(tk.timers(), L"b", 10);
    int bTicks = 0;
    // Both timers fall due in the same pump, so b vanishes while due timers are being fired.
    a->onTick = [&] { b.reset(); };
    b->onTick = [&] { ++bTicks; };
    a->setEnabled(true);
    b->setEnabled(true);
    tk.runFor(20);
    EXPECT_EQ(bTicks, 0);
}

}  // namespace
