/*
 * Reads elapsed milliseconds from the performance counter and the local date and time from the
 * system, turning dates into day numbers by calendar arithmetic.
 */
#include "toolkit/win32/win32_clock.h"

#include <windows.h>

namespace tk {

namespace {

// Days since 1 March of year 0 in the proleptic Gregorian calendar.
std::int64_t civilDays(int year, int month, int day) {
    // Years start in March here, which puts the leap day last: January 2000 counts in 1999.
    const int y = month <= 2 ? year - 1 : year;
    // Rounds down for negative years too: -1 gives era -1 and year 399 of it.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    // Days before the month, from March: April gives 155 / 5 = 31, January 1532 / 5 = 306.
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return static_cast<std::int64_t>(era) * 146097 + dayOfEra;
}

}  // namespace

std::int32_t dayNumber(int year, int month, int day) {
    // 1 January 1900 gives 306 - 304 = 2 within the same March year.
    return static_cast<std::int32_t>(civilDays(year, month, day) - civilDays(1899, 12, 30));
}

Win32Clock::Win32Clock() {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    frequency_ = f.QuadPart > 0 ? f.QuadPart : 1;
}

std::int64_t Win32Clock::milliseconds() {
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    // Split so that the product cannot overflow however long the machine runs.
    return c.QuadPart / frequency_ * 1000 + c.QuadPart % frequency_ * 1000 / frequency_;
}

std::int32_t Win32Clock::date() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    return dayNumber(t.wYear, t.wMonth, t.wDay);
}

// Seconds since midnight: 13:30:15.250 gives 48615.25.
double Win32Clock::timeOfDay() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    return t.wHour * 3600.0 + t.wMinute * 60.0 + t.wSecond + t.wMilliseconds / 1000.0;
}

}  // namespace tk
