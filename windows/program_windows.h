#pragma once
// The program's three windows, wired to one another and to the services.
// Showing the splash window starts the program.
#include "platform/system.h"
#include "toolkit/toolkit.h"
#include "windows/austilger.h"
#include "windows/info.h"
#include "windows/programm_start.h"

namespace windows {

struct Program {
    Program(tk::Toolkit& toolkit, platform::System& sys)
        : notice(toolkit), mainWindow(toolkit, sys, notice), splash(toolkit, mainWindow) {}

    info notice;
    Austilger mainWindow;
    Programm_Start splash;
};

}  // namespace windows
