#pragma once
// The failure catching of a run. Each step runs at once under it: a failure
// is logged and the run goes on with the next step; a test that fails counts
// as true, so the block it guards runs.
#include <cstdint>
#include <string>

#include "platform/failure.h"
#include "platform/system.h"
#include "toolkit/control.h"
#include "toolkit/form.h"

namespace cleaner {

// "Fehler: <number> - <recorded code> - <description>" and CR LF.
std::wstring ErrorLogLine(const platform::Failure& failure, std::int32_t recordedError);

class Run {
public:
    Run(tk::Form& window, tk::TextBox& log, platform::System& sys) : window_(window), log_(log), sys_(sys) {}

    template <class F>
    void step(F&& f) {
        try {
            f();
        } catch (...) {
            caught();
        }
    }

    template <class F>
    bool test(F&& f) {
        try {
            return f();
        } catch (...) {
            caught();
            return true;
        }
    }

private:
    // Inside a catch block: grows the window so that the log shows, appends
    // the line and pumps events once.
    void caught();

    tk::Form& window_;
    tk::TextBox& log_;
    platform::System& sys_;
};

}  // namespace cleaner
