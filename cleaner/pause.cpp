/*
 * Polls the clock and pumps events until an end time fixed at the start has passed.
 */
#include "cleaner/pause.h"

namespace cleaner {
namespace {

constexpr double kSecondsPerDay = 86400.0;

float single(double v) { return static_cast<float>(v); }

}  // namespace

void Pause(float seconds, tk::Toolkit& toolkit) {
    tk::Clock& clock = toolkit.clock();
    const std::int32_t startDate = clock.date();
    const float endTime = single(static_cast<double>(single(clock.timeOfDay())) + seconds);
    // Negative unless the wait crosses midnight, so the next-day test then fails at once. Started
    // at 86395 for 10 seconds, the end is 86405 today and 5 tomorrow.
    const float endTimeNextDay = single(static_cast<double>(endTime) - kSecondsPerDay);

    for (;;) {
        // Four readings in this order every turn, all taken before they are
        // combined.
        const float time1 = single(clock.timeOfDay());
        const std::int32_t date1 = clock.date();
        const float time2 = single(clock.timeOfDay());
        const std::int32_t date2 = clock.date();
        const bool sameDay = date1 == startDate && time1 < endTime;
        const bool nextDay = date2 == startDate + 1 && time2 < endTimeNextDay;
        if (!sameDay && !nextDay) return;
        toolkit.pumpPending();
    }
}

}  // namespace cleaner
