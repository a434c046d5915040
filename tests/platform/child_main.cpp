// A program for the process tests to start.
//   child wait EVENT CODE  - blocks until the named event is set, exits CODE
//   child report FILE      - writes what it was started with into FILE, and
//                            whether its standard input gives out at once
#include <windows.h>

#include <cwchar>
#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc == 4 && std::wstring(argv[1]) == L"wait") {
        const HANDLE event = ::OpenEventW(SYNCHRONIZE, FALSE, argv[2]);
        if (!event) return 100;
        ::WaitForSingleObject(event, INFINITE);
        return static_cast<int>(std::wcstol(argv[3], nullptr, 10));
    }
    if (argc == 3 && std::wstring(argv[1]) == L"report") {
        STARTUPINFOW startup{};
        ::GetStartupInfoW(&startup);
        wchar_t cwd[MAX_PATH + 1];
        const DWORD length = ::GetCurrentDirectoryW(MAX_PATH + 1, cwd);
        char byte = 0;
        DWORD read = 0;
        const bool inputEnded = ::ReadFile(::GetStdHandle(STD_INPUT_HANDLE), &byte, 1, &read, nullptr) && read == 0;
        const std::wstring text = std::wstring(cwd, length) + L"\n" +
                                  std::to_wstring(startup.dwFlags & STARTF_USESHOWWINDOW) + L" " +
                                  std::to_wstring(startup.wShowWindow) + L"\n" + ::GetCommandLineW() + L"\n" +
                                  (inputEnded ? L"input ended" : L"input open");
        const HANDLE f = ::CreateFileW(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (f == INVALID_HANDLE_VALUE) return 101;
        DWORD written = 0;
        ::WriteFile(f, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &written, nullptr);
        ::CloseHandle(f);
        return 0;
    }
    return 102;
}
