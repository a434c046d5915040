#pragma once
// Timers whose ticks are delivered only while window events are pumped.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tk {

class Clock;
class TimerSet;

class Timer {
public:
    Timer(TimerSet& set, std::wstring name, int intervalMs);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const std::wstring& name() const { return name_; }
    int interval() const { return interval_; }
    bool enabled() const { return enabled_; }
    // Enabling starts the count afresh, also when the timer was running.
    void setEnabled(bool on);

    std::function<void()> onTick;

private:
    friend class TimerSet;
    TimerSet& set_;
    std::wstring name_;
    int interval_;
    bool enabled_ = false;
    std::int64_t due_ = 0;
};

// All live timers of the program. fireDue() runs the tick of every enabled
// timer whose interval has passed, once each: a timer that fell due several
// intervals ago still ticks only once, and its next interval counts from now.
class TimerSet {
public:
    explicit TimerSet(Clock& clock) : clock_(clock) {}
    void fireDue();
    // Milliseconds until the next enabled timer falls due; -1 when none runs.
    std::int64_t untilNextDue();
    Clock& clock() { return clock_; }

private:
    friend class Timer;
    void add(Timer* t);
    void remove(Timer* t);
    bool live(const Timer* t) const;
    Clock& clock_;
    std::vector<Timer*> timers_;
};

}  // namespace tk
