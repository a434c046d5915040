// The program's entry: the splash window is the first and only thing shown;
// everything else follows from its timer.
#include <windows.h>

#include "platform/win32/win32_system.h"
#include "toolkit/win32/win32_toolkit.h"
#include "windows/program_windows.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    tk::Win32Toolkit toolkit;
    platform::Win32System sys;
    windows::Program program(toolkit, sys);
    program.splash.show();
    return toolkit.runMessageLoop();
}
