#pragma once
// The system's clock: the steady count from the performance counter, date and
// time of day from the local wall clock.
#include <cstdint>

#include "toolkit/clock.h"

namespace tk {

// Day number of a calendar date: 30 December 1899 is day 0, as in the
// system's automation dates.
std::int32_t dayNumber(int year, int month, int day);

class Win32Clock final : public Clock {
public:
    Win32Clock();
    std::int64_t milliseconds() override;
    std::int32_t date() override;
    double timeOfDay() override;

private:
    std::int64_t frequency_;
};

}  // namespace tk
