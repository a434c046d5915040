#include <gtest/gtest.h>

#include <string>

#include "cleaner/pause.h"
#include "support/fake_toolkit.h"

namespace {

using cleaner::Pause;

struct PauseFixture : ::testing::Test {
    fake::Toolkit tk;
    std::int64_t dayStart() const { return (tk.clockNow.now / fake::kDayMs) * fake::kDayMs; }
    // Milliseconds that a wait of the given seconds takes from timeOfDay.
    std::int64_t waited(double timeOfDay, float seconds) {
        tk.clockNow.setTimeOfDay(timeOfDay);
        const std::int64_t before = tk.clockNow.now;
        Pause(seconds, tk);
        return tk.clockNow.now - before;
    }
};

TEST_F(PauseFixture, NothingOrLessReturnsWithoutPumping) {
    for (float s : {0.0f, -1.0f}) {
        Pause(s, tk);
        EXPECT_EQ(tk.pumps, 0) << s;
    }
}

TEST_F(PauseFixture, WaitsByTheTimeOfDayAndPumpsEveryTurn) {
    tk.pumpStepMs = 1;
    const std::int64_t ms = waited(1000.0, 0.2f);
    EXPECT_NEAR(ms, 200, 1);
    EXPECT_EQ(tk.pumps, ms);
}

TEST_F(PauseFixture, GoesOnAcrossMidnight) {
    tk.pumpStepMs = 1;
    const std::int64_t day = dayStart();
    waited(86399.95, 0.1f);
    // In single precision 86399.95 is 86399.953125 and the end time
    // 86400.0546875, so the next day's end time is 0.0546875 s: the first
    // reading at or past it is 55 ms after midnight. Sums kept at a wider
    // precision end a millisecond early.
    EXPECT_EQ(tk.clockNow.now - day - fake::kDayMs, 55);
}

TEST_F(PauseFixture, ReadsTheClockFourTimesEveryTurn) {
    tk.pumpStepMs = 1;
    tk.clockNow.setTimeOfDay(1000.0);
    Pause(0.01f, tk);
    ASSERT_GT(tk.pumps, 0);
    // The start date and time, then time, date, time, date before every
    // pump and once more for the test that ends the wait.
    std::string expected = "DT";
    for (int turn = 0; turn <= tk.pumps; ++turn) expected += "TDTD";
    EXPECT_EQ(tk.clockNow.order, expected);
    EXPECT_EQ(tk.clockNow.readings, static_cast<int>(expected.size()));
}

TEST_F(PauseFixture, AnEndPastTheFollowingDayEndsAtTheSecondMidnight) {
    tk.pumpStepMs = 10'000;
    const std::int64_t day = dayStart();
    waited(36000.0, 150000.0f);
    const std::int64_t secondMidnight = day + 2 * fake::kDayMs;
    EXPECT_GE(tk.clockNow.now, secondMidnight);
    EXPECT_LT(tk.clockNow.now, secondMidnight + tk.pumpStepMs);
}

TEST_F(PauseFixture, LateInTheDayEndTimesFallOnSteps) {
    tk.pumpStepMs = 1;
    // Before 18:12:16 a short wait is about as long as asked.
    EXPECT_NEAR(waited(1000.003, 0.01f), 10, 1);
    // From 65536 s on single precision steps by 1/128 s: a start reading of
    // 65536.003 counts as 65536, the end lands on 65536 + 1/128, and a reading
    // of 65536.004 already rounds up to it.
    EXPECT_EQ(waited(65536.003, 0.01f), 1);
    // A wait shorter than half a step ends where it began.
    EXPECT_EQ(waited(65536.000, 0.002f), 0);
    // And one can last longer than asked: 65536.004 counts as 65536.0078125,
    // plus 0.012 ends at 65536.0234375, reached from a reading of 65536.0196 on.
    EXPECT_EQ(waited(65536.004, 0.012f), 16);
}

TEST_F(PauseFixture, AHandlerStartedByThePumpFinishesBeforeTheWaitReturns) {
    tk.pumpStepMs = 1;
    tk.clockNow.setTimeOfDay(1000.0);
    const std::int64_t start = tk.clockNow.now;
    bool innerDone = false;
    tk.at(start + 9, [&] {
        Pause(0.05f, tk);
        innerDone = true;
    });
    Pause(0.01f, tk);
    EXPECT_TRUE(innerDone);
    EXPECT_GE(tk.clockNow.now, start + 9 + 50);
}

TEST_F(PauseFixture, ADateOutsideTheTwoDaysEndsTheWait) {
    tk.pumpStepMs = 1;
    tk.clockNow.setTimeOfDay(1000.0);
    tk.at(tk.clockNow.now + 5, [&] { tk.clockNow.now += 3 * fake::kDayMs; });
    const std::int64_t before = tk.clockNow.now;
    Pause(10.0f, tk);
    EXPECT_LT(tk.clockNow.now - before, 3 * fake::kDayMs + 100);
}

}  // namespace
