#pragma once
// A toolkit without windows: a clock that moves only when told, a pump that
// advances it a little at every call, and input scheduled at set times.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/clock.h"
#include "toolkit/form.h"
#include "toolkit/timer.h"
#include "toolkit/toolkit.h"

namespace fake {

constexpr std::int64_t kDayMs = 86'400'000;

class Clock : public tk::Clock {
public:
    // Starts at noon of day 45000.
    std::int64_t now = kDayMs / 2;
    std::int32_t firstDay = 45000;
    int readings = 0;
    // 'D' for each reading of the date, 'T' for each of the time of day.
    std::string order;

    std::int64_t milliseconds() override { return now; }
    std::int32_t date() override {
        ++readings;
        order += 'D';
        return firstDay + static_cast<std::int32_t>(now / kDayMs);
    }
    double timeOfDay() override {
        ++readings;
        order += 'T';
        return static_cast<double>(now % kDayMs) / 1000.0;
    }
    void setTimeOfDay(double seconds) {
        now = (now / kDayMs) * kDayMs + static_cast<std::int64_t>(seconds * 1000.0 + 0.5);
    }
};

// Thrown where the real toolkit would end the process.
struct ProgramEnded {};

class Toolkit : public tk::Toolkit {
public:
    Clock clockNow;
    tk::TimerSet timerSet{clockNow};
    // How far the clock moves at each pump.
    std::int64_t pumpStepMs = 1;
    int pumps = 0;
    bool ended = false;

    tk::Clock& clock() override { return clockNow; }
    tk::TimerSet& timers() override { return timerSet; }
    std::unique_ptr<tk::FormHost> createHost(tk::Form&) override { return nullptr; }
    [[noreturn]] void endProgram() override {
        ended = true;
        throw ProgramEnded{};
    }

    // Runs action at the first pump at or after the given time.
    void at(std::int64_t ms, std::function<void()> action) {
        scheduled_.push_back({ms, std::move(action)});
    }
    // Runs action at the pump after next, as a window message would arrive.
    void soon(std::function<void()> action) { at(clockNow.now, std::move(action)); }

    void pumpPending() override {
        ++pumps;
        clockNow.now += pumpStepMs;
        runScheduled();
        timerSet.fireDue();
        if (onPump) onPump();
    }
    std::function<void()> onPump;

    // The idle event loop: pumps until the clock reaches the given time.
    void runUntil(std::int64_t ms) {
        while (clockNow.now < ms) pumpPending();
    }
    void runFor(std::int64_t ms) { runUntil(clockNow.now + ms); }

private:
    void runScheduled() {
        for (;;) {
            auto due = std::find_if(scheduled_.begin(), scheduled_.end(),
                                    [&](const auto& s) { return s.first <= clockNow.now; });
            if (due == scheduled_.end()) return;
            auto action = std::move(due->second);
            scheduled_.erase(due);
            action();
        }
    }
    std::vector<std::pair<std::int64_t, std::function<void()>>> scheduled_;
};

// A click as the user makes it: press and release at one point (client twips).
inline void click(tk::Form& form, int x, int y) {
    form.mouseDown(x, y);
    form.mouseUp(x, y);
}

}  // namespace fake
