/* Holds a file open, sharing reading and writing but not deleting, until its
 * standard input ends or brings a line. Prints "held" once the file is open. */
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD n;
    if (argc < 2) return 2;
    HANDLE f = CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, NULL);
    if (f == INVALID_HANDLE_VALUE) {
        WriteFile(out, "failed\n", 7, &n, NULL);
        return 1;
    }
    WriteFile(out, "held\n", 5, &n, NULL);
    char c;
    ReadFile(GetStdHandle(STD_INPUT_HANDLE), &c, 1, &n, NULL);
    CloseHandle(f);
    return 0;
}
