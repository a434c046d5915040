/*
 * Timers register with a TimerSet on construction and leave it on destruction; the set polls its
 * clock to run due ticks and to tell how long to wait. It holds plain pointers, so it must outlive
 * its timers.
 */
#include "toolkit/timer.h"

#include <algorithm>

#include "toolkit/clock.h"

namespace tk {

Timer::Timer(TimerSet& set, std::wstring name, int intervalMs)
    : set_(set), name_(std::move(name)), interval_(intervalMs) {
    set_.add(this);
}

Timer::~Timer() { set_.remove(this); }

void Timer::setEnabled(bool on) {
    enabled_ = on;
    if (on) due_ = set_.clock().milliseconds() + interval_;
}

void TimerSet::add(Timer* t) { timers_.push_back(t); }

void TimerSet::remove(Timer* t) {
    timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end());
}

bool TimerSet::live(const Timer* t) const {
    return std::find(timers_.begin(), timers_.end(), t) != timers_.end();
}

void TimerSet::fireDue() {
    // A tick may pump events itself, so timers can come and go meanwhile.
    const std::vector<Timer*> snapshot = timers_;
    for (Timer* t : snapshot) {
        // An earlier tick may have destroyed this timer, so live() has to come before the pointer
        // is read.
        if (!live(t) || !t->enabled_) continue;
        const std::int64_t now = clock_.milliseconds();
        if (now < t->due_) continue;
        // Moved on before the tick, so a nested fireDue() does not repeat it at once. With
        // interval 100, a timer due at 1000 but seen at 1350 ticks once and is next due at 1450.
        t->due_ = now + t->interval_;
        if (t->onTick) t->onTick();
    }
}

std::int64_t TimerSet::untilNextDue() {
    std::int64_t best = -1;
    const std::int64_t now = clock_.milliseconds();
    for (const Timer* t : timers_) {
        if (!t->enabled_) continue;
        const std::int64_t wait = std::max<std::int64_t>(0, t->due_ - now);
        if (best < 0 || wait < best) best = wait;
    }
    return best;
}

}  // namespace tk
