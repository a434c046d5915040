#pragma once
#include <cstdint>

namespace tk {

// One clock for timers and waits. The date and the time of day come from the
// same source, the time of day counting from that clock's midnight.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds on a steady count; timers measure their intervals with it.
    virtual std::int64_t milliseconds() = 0;
    // The current date as a whole day number.
    virtual std::int32_t date() = 0;
    // Seconds since midnight, with fractions.
    virtual double timeOfDay() = 0;
};

}  // namespace tk
