#pragma once
// The splash window: the program's start. After a moment it brings up the
// main window and closes itself.
#include "toolkit/form.h"
#include "toolkit/timer.h"
#include "toolkit/toolkit.h"

namespace windows {

class Austilger;

class Programm_Start : public tk::Form {
public:
    Programm_Start(tk::Toolkit& toolkit, Austilger& mainWindow);

    tk::Timer& SplashTimer;

private:
    void SplashTimer_Tick();

    Austilger& mainWindow_;
};

}  // namespace windows
