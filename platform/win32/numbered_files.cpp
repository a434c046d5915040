// Files opened under a number, the way the program's file statements know
// them: the lowest free number is handed out, and each number holds one file.
#include <windows.h>

#include "platform/win32/win32_system.h"

namespace platform {
namespace {

HANDLE handleOf(const std::map<int, void*>& files, int fileNumber) {
    const auto it = files.find(fileNumber);
    if (it == files.end()) throw failure(failures::kBadFileNumber);
    return static_cast<HANDLE>(it->second);
}

}  // namespace

Win32System::~Win32System() {
    for (const auto& [number, handle] : openFiles_) ::CloseHandle(static_cast<HANDLE>(handle));
}

int Win32System::freeFile() {
    for (int number = 1; number <= kLastFileNumber; ++number) {
        if (openFiles_.find(number) == openFiles_.end()) return number;
    }
    throw failure(failures::kTooManyFiles);
}

void Win32System::openBinaryForWrite(const std::wstring& path, int fileNumber) {
    if (fileNumber < 1 || fileNumber > kLastFileNumber) throw failure(failures::kBadFileNumber);
    if (openFiles_.find(fileNumber) != openFiles_.end()) throw failure(failures::kFileAlreadyOpen);
    // Wine run by root opens a read-only file for writing all the same, since
    // the Unix permission bits do not stop root; refuse it as Windows does.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
        !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        throw failure(failures::kPathFileAccess);
    }
    // CREATE_ALWAYS empties a file left from an earlier run, so nothing of a
    // longer old content remains behind the new bytes.
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw fileFailure(::GetLastError());
    openFiles_[fileNumber] = file;
}

void Win32System::writeBytes(int fileNumber, const Bytes& bytes) {
    const HANDLE file = handleOf(openFiles_, fileNumber);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t left = bytes.size() - done;
        const DWORD chunk = left > 0x10000000 ? 0x10000000 : static_cast<DWORD>(left);
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data() + done, chunk, &written, nullptr)) throw fileFailure(::GetLastError());
        // A short write without an error is a full disk.
        if (written == 0) throw failure(failures::kDiskFull);
        done += written;
    }
}

void Win32System::closeFile(int fileNumber) {
    const HANDLE file = handleOf(openFiles_, fileNumber);
    openFiles_.erase(fileNumber);
    // Data of a failed close cannot be got back; the number is free either way.
    if (!::CloseHandle(file)) throw fileFailure(::GetLastError());
}

}  // namespace platform
