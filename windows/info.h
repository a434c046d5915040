#pragma once
// The closing notice: three sentences over a stone cross. A click on it, or
// its timer, ends the program.
#include "toolkit/form.h"
#include "toolkit/timer.h"
#include "toolkit/toolkit.h"

namespace windows {

class info : public tk::Form {
public:
    explicit info(tk::Toolkit& toolkit);

    tk::Timer& Timer1;

private:
    // Both end the program; they never return.
    void exit_Click();
    void Timer1_Tick();
};

}  // namespace windows
