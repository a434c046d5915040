// Starting a program with a hidden window.
#include <windows.h>

#include "platform/win32/win32_system.h"
#include "win32/owned_handle.h"

namespace platform {

std::uint32_t Win32System::startHidden(const std::wstring& applicationPath, const std::wstring& commandLine) {
    // The caller gives the full path of the program, so CreateProcessW
    // searches nothing; the command line is only what the program reads.
    std::wstring writableCommandLine = commandLine;  // CreateProcessW may write into it
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    // Standard input, output and error on NUL: a console program that asks a
    // question (the extractor on a full disk) reads the end of its input and
    // gives up, where its hidden console would wait for good. The NUL handle
    // is the only one the program makes inheritable.
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    const w32::FileHandle nul(::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                            &inheritable, OPEN_EXISTING, 0, nullptr));
    if (nul) {
        startup.dwFlags |= STARTF_USESTDHANDLES;
        startup.hStdInput = startup.hStdOutput = startup.hStdError = nul.get();
    }
    PROCESS_INFORMATION process{};
    // No current directory given: the child gets the program's own, which is
    // where the archive names on its command line resolve.
    if (!::CreateProcessW(applicationPath.c_str(), writableCommandLine.data(), nullptr, nullptr, nul ? TRUE : FALSE, 0,
                          nullptr, nullptr, &startup, &process)) {
        throw failure(failures::kFileNotFound);
    }
    // The caller waits through a handle of its own, opened by process id.
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return process.dwProcessId;
}

}  // namespace platform
