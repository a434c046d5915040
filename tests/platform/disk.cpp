#include "disk.h"

#include <windows.h>

#include <atomic>
#include <stdexcept>

namespace disk {
namespace {

using UnixName = char*(CDECL*)(LPCWSTR);

// Gives null when kernel32 has no export of that name, which is how underWine tells the two
// systems apart. F must match the real signature, since the casts check nothing.
template <class F>
F wineExport(const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32"), name)));
}

// Win32 removal for systems without Wine: links are removed, not entered.
void removeTree(const std::wstring& path) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW((path + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring child = path + L"\\" + name;
            ::SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
            // These attributes come from the search record, read before the reset above. They
            // describe a link itself and not its target.
            const DWORD a = found.dwFileAttributes;
            // Only a real folder is entered. A junction or folder link goes through
            // RemoveDirectoryW, which drops the link and leaves the target's files.
            if ((a & FILE_ATTRIBUTE_DIRECTORY) && !(a & FILE_ATTRIBUTE_REPARSE_POINT)) {
                removeTree(child);
            } else if (a & FILE_ATTRIBUTE_DIRECTORY) {
                ::RemoveDirectoryW(child.c_str());
            } else {
                ::DeleteFileW(child.c_str());
            }
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
    }
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    ::RemoveDirectoryW(path.c_str());
}

}  // namespace

TempFolder::TempFolder() {
    // Shared by the whole process and atomic, so two folders made within the same tick, even on
    // two threads, get different names.
    static std::atomic<unsigned> counter{0};
    wchar_t temp[MAX_PATH + 1];
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, temp);
    std::wstring base(temp, length);
    if (!base.empty() && base.back() == L'\\') base.pop_back();
    for (;;) {
        const std::wstring candidate = base + L"\\plattest-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                                       std::to_wstring(::GetTickCount()) + L"-" + std::to_wstring(++counter);
        // Creation fails when the name is taken, so success proves that the folder is new and
        // empty.
        if (::CreateDirectoryW(candidate.c_str(), nullptr)) {
            path_ = candidate;
            return;
        }
        // A taken name leads to another round with the next counter value. Any other error would
        // only repeat, so it ends the loop.
        if (::GetLastError() != ERROR_ALREADY_EXISTS) throw std::runtime_error("no temp folder");
    }
}

TempFolder::~TempFolder() {
    // Under Wine a Win32 removal would delete through Unix symlinks into their
    // targets; the Unix removal takes links as links. Read-only files are no
    // obstacle to it either.
    if (underWine()) {
        // Unix refuses to remove entries from a folder without write permission, so that
        // permission is restored first.
        runUnix({"/bin/chmod", "-R", "u+w", unixPath(path_)});
        runUnix({"/bin/rm", "-rf", unixPath(path_)});
    }
    if (exists(path_)) removeTree(path_);
}

void writeFile(const std::wstring& path, const std::string& content) {
    // CREATE_ALWAYS empties an existing file, and sharing mode 0 makes the open fail while another
    // handle has the file open for reading or writing.
    const HANDLE f = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot create a test file");
    DWORD written = 0;
    ::WriteFile(f, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    ::CloseHandle(f);
}

std::string readFile(const std::wstring& path) {
    // Sharing both ways lets a file be read while another handle that shares reading still has it
    // open for writing.
    const HANDLE f = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                   0, nullptr);
    if (f == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot read a test file");
    std::string content;
    char buffer[4096];
    DWORD got = 0;
    while (::ReadFile(f, buffer, sizeof buffer, &got, nullptr) && got > 0) content.append(buffer, got);
    ::CloseHandle(f);
    return content;
}

void makeFolder(const std::wstring& path) {
    if (!::CreateDirectoryW(path.c_str(), nullptr)) throw std::runtime_error("cannot create a test folder");
}

bool isFile(const std::wstring& path) {
    const DWORD a = ::GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool isFolder(const std::wstring& path) {
    const DWORD a = ::GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing path would
    // count as a folder.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void setReadOnly(const std::wstring& path) {
    // FILE_ATTRIBUTE_NORMAL is valid only on its own, so it is taken out before the read-only bit
    // goes in; the other attributes stay.
    const DWORD a = ::GetFileAttributesW(path.c_str());
    ::SetFileAttributesW(path.c_str(), (a & ~FILE_ATTRIBUTE_NORMAL) | FILE_ATTRIBUTE_READONLY);
}

std::wstring currentDirectory() {
    wchar_t buffer[MAX_PATH + 1];
    const DWORD length = ::GetCurrentDirectoryW(MAX_PATH + 1, buffer);
    return std::wstring(buffer, length);
}

bool underWine() { return wineExport<UnixName>("wine_get_unix_file_name") != nullptr; }

std::string unixPath(const std::wstring& path) {
    const auto toUnix = wineExport<UnixName>("wine_get_unix_file_name");
    if (!toUnix) return {};
    char* name = toUnix(path.c_str());
    if (!name) return {};
    // The name lies on the process heap and belongs to the caller, so it is copied before it is
    // freed.
    std::string result = name;
    ::HeapFree(::GetProcessHeap(), 0, name);
    return result;
}

bool runUnix(const std::vector<std::string>& arguments) {
    // Wine's own spawn waits for the Unix program; a CreateProcessW of it
    // returns before it has run and gives no exit code worth reading.
    using Spawn = LONG(WINAPI*)(char* const* argv, int wait);
    const auto spawn = reinterpret_cast<Spawn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"ntdll"), "__wine_unix_spawnvp")));
    if (!spawn) return false;
    // Holds pointers into the strings of arguments, which stay alive because the spawn waits for
    // the program. The closing null marks the end of the list.
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return spawn(argv.data(), 1) == 0;
}

bool unixLink(const std::wstring& target, const std::wstring& at) {
    return underWine() && runUnix({"/bin/ln", "-s", unixPath(target), unixPath(at)});
}

bool isUnixLink(const std::wstring& path) { return underWine() && runUnix({"/usr/bin/test", "-L", unixPath(path)}); }

}  // namespace disk
