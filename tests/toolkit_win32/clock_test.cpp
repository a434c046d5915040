/*
 * The day count is checked against fixed dates, and the Windows clock against the system's own
 * conversion and against itself.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <oleauto.h>

#include <cmath>

#include "toolkit/win32/win32_clock.h"

namespace {

TEST(DayNumber, CountsFromTheAutomationEpoch) {
    struct Case {
        int year, month, day;
        std::int32_t expected;
    };
    // Day 0 is 30 December 1899, and earlier dates count down from it.
    const Case cases[] = {
        {1899, 12, 30, 0},     {1899, 12, 31, 1},     {1900, 2, 28, 60},  {1900, 3, 1, 61},  // 1900 is no leap year
        {2000, 2, 29, 36585},  {2000, 3, 1, 36586},   {2023, 3, 15, 45000},
        {2024, 12, 31, 45657}, {2025, 1, 1, 45658},   {1899, 12, 29, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tk::dayNumber(c.year, c.month, c.day), c.expected) << c.year << "-" << c.month << "-" << c.day;
}

TEST(Win32Clock, AgreesWithTheSystemsAutomationDate) {
    tk::Win32Clock clock;
    SYSTEMTIME now;
    GetLocalTime(&now);
    double automation = 0;
    ASSERT_TRUE(SystemTimeToVariantTime(&now, &automation));
    // The whole part of an automation date is the day and the fraction the time, so .5 gives 43200
    // seconds.
    const double days = std::floor(automation);
    const double seconds = (automation - days) * 86400.0;

    const std::int32_t date = clock.date();
    const double timeOfDay = clock.timeOfDay();
    // The system time was read first, so the two days differ if midnight falls between the
    // readings.
    if (date != static_cast<std::int32_t>(days)) GTEST_SKIP() << "midnight passed during the test";
    EXPECT_NEAR(timeOfDay, seconds, 2.0);
    EXPECT_GE(timeOfDay, 0.0);
    EXPECT_LT(timeOfDay, 86400.0);
}

TEST(Win32Clock, SteadyCountNeverGoesBack) {
    tk::Win32Clock clock;
    std::int64_t last = clock.milliseconds();
    for (int i = 0; i < 1000; ++i) {
        const std::int64_t now = clock.milliseconds();
        // Equal readings are allowed, as many fit into one millisecond.
        ASSERT_GE(now, last);
        last = now;
    }
}

}  // namespace
