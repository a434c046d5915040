// Single-file operations, the current directory and the program's folder.
#include <windows.h>

#include <optional>

#include "platform/win32/full_path.h"
#include "platform/win32/link_check.h"
#include "platform/win32/win32_system.h"

namespace platform {

namespace {

// True when the file a path names is not the entry its folder lists under
// that name: under Wine a Unix link, whose deletion would reach its target.
// A name that is not listed, or names a folder, is left to DeleteFileW to
// refuse. On Windows a link is the entry itself, and DeleteFileW deletes the
// link, not its target.
bool reachesPastEntry(const std::wstring& path) {
    std::wstring full;
    try {
        full = win32::fullPathName(path);
    } catch (const Failure&) {
        return false;
    }
    const std::optional<win32::Entry> entry = win32::listedEntry(full);
    if (!entry || (entry->listedAttributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    return !win32::examine(*entry).itself;
}

}  // namespace

void Win32System::deleteFile(const std::wstring& path) {
    if (reachesPastEntry(path)) throw failure(failures::kPathFileAccess);
    if (::DeleteFileW(path.c_str())) return;
    const DWORD error = ::GetLastError();
    // A folder is no file: it is "not found", not an access problem, as
    // DeleteFileW's ERROR_ACCESS_DENIED would make it.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        throw failure(failures::kFileNotFound);
    }
    throw fileFailure(error);
}

void Win32System::renameFile(const std::wstring& from, const std::wstring& to) {
    // A move onto another drive becomes a copy and a delete: the game, the
    // program and the current directory may each lie on a drive of its own.
    // Only the program's working files are moved, so a file of that name at
    // the target is one left by an earlier run and is replaced.
    constexpr DWORD kFlags = MOVEFILE_COPY_ALLOWED | MOVEFILE_REPLACE_EXISTING;
    if (!::MoveFileExW(from.c_str(), to.c_str(), kFlags)) throw fileFailure(::GetLastError());
}

void Win32System::changeDirectory(const std::wstring& path) {
    if (::SetCurrentDirectoryW(path.c_str())) return;
    const DWORD error = ::GetLastError();
    // Only a drive that is missing or not ready is told apart; any other
    // refusal (missing folder, a file, a bad name) is a path not found.
    if (error == ERROR_INVALID_DRIVE || error == ERROR_NOT_READY) throw fileFailure(error);
    throw failure(failures::kPathNotFound);
}

std::wstring Win32System::fullPath(const std::wstring& path) { return win32::fullPathName(path); }

std::wstring win32::fullPathName(const std::wstring& path) {
    const DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) throw fileFailure(::GetLastError());
    std::wstring full(size, L'\0');
    const DWORD length = ::GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) throw fileFailure(::GetLastError());
    full.resize(length);
    return full;
}

std::wstring Win32System::exeFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) throw fileFailure(::GetLastError());
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);  // truncated: try a bigger buffer
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return L".";
    // Cut at the last separator, so a program in a drive root gives "C:":
    // callers append "\name", which then still forms "C:\name".
    return path.substr(0, slash);
}

}  // namespace platform
