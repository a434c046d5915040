// Starting a program with a hidden window.
#include <windows.h>

#include "platform/win32/win32_system.h"

namespace platform {

std::uint32_t Win32System::startHidden(const std::wstring& applicationPath, const std::wstring& commandLine) {
    // The caller gives the full path of the program, so CreateProcessW
    // searches nothing; the command line is only what the program reads.
    std::wstring writableCommandLine = commandLine;  // CreateProcessW may write into it
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION process{};
    // No current directory given: the child gets the program's own, which is
    // where the archive names on its command line resolve.
    if (!::CreateProcessW(applicationPath.c_str(), writableCommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          nullptr, &startup, &process)) {
        throw failure(failures::kFileNotFound);
    }
    // The caller waits through a handle of its own, opened by process id.
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return process.dwProcessId;
}

}  // namespace platform
