#pragma once
#include "toolkit/toolkit.h"

namespace cleaner {

// Waits the given seconds while pumping pending window events, measured by
// the clock's time of day; allows for one change of date during the wait.
void Pause(float seconds, tk::Toolkit& toolkit);

}  // namespace cleaner
