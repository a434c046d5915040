#pragma once
// What forms and program logic need from the window system: a clock, the
// timers, pumping pending window events, native windows, and the end of the
// program. The real one drives Win32; tests put a fake one in its place.
#include <memory>

#include "toolkit/clock.h"
#include "toolkit/timer.h"

namespace tk {

class Form;
class FormHost;

class Toolkit {
public:
    virtual ~Toolkit() = default;
    virtual Clock& clock() = 0;
    virtual TimerSet& timers() = 0;
    // Handles every pending window event and every timer that has fallen due,
    // then returns; handlers run nested inside it.
    virtual void pumpPending() = 0;
    // The native window of a form; nullptr for none.
    virtual std::unique_ptr<FormHost> createHost(Form& form) = 0;
    // Ends the program at once; runs no further handler. Never returns.
    [[noreturn]] virtual void endProgram() = 0;
};

}  // namespace tk
