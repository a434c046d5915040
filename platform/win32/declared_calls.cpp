// The program's declared system functions. Each records the last-error code
// right after the call and before anything else can overwrite it.
#include <windows.h>
#include <mmsystem.h>
#include <shlobj.h>
#include <shlwapi.h>

#include "platform/win32/win32_system.h"
#include "win32/com_ready.h"

namespace platform {
namespace {

// Handles travel as 32-bit numbers: the program is a 32-bit one.
HANDLE toHandle(std::uint32_t value) { return reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(value)); }

// The unsigned code is stored in a signed field; ordinary Windows error codes are small enough to
// keep their value.
std::int32_t lastError() { return static_cast<std::int32_t>(::GetLastError()); }

}  // namespace

std::int32_t Win32System::PathFileExistsA(const std::string& path) {
    const BOOL result = ::PathFileExistsA(path.c_str());
    // Recorded after a success too. The code is not cleared before the call, so it may then be a
    // leftover from earlier.
    recordedError = lastError();
    return result;
}

std::int32_t Win32System::PathIsDirectoryA(const std::string& path) {
    // A yes may be 16, the directory attribute, and not 1, so callers must compare with 0.
    const BOOL result = ::PathIsDirectoryA(path.c_str());
    recordedError = lastError();
    return result;
}

std::uint32_t Win32System::OpenProcess(std::uint32_t access, bool inherit, std::uint32_t processId) {
    const HANDLE result = ::OpenProcess(access, inherit ? TRUE : FALSE, processId);
    recordedError = lastError();
    // Windows handles carry only 32 significant bits, so nothing is lost here. A failed open gives
    // 0.
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(result));
}

std::int32_t Win32System::GetExitCodeProcess(std::uint32_t process, std::uint32_t& exitCode) {
    // A query that fails writes nothing, so the caller's value stays.
    DWORD code = exitCode;
    const BOOL result = ::GetExitCodeProcess(toHandle(process), &code);
    recordedError = lastError();
    // DWORD and uint32_t are different types on Windows, so the value goes through a local
    // variable and is copied back.
    exitCode = code;
    return result;
}

std::int32_t Win32System::CloseHandle(std::uint32_t handle) {
    const BOOL result = ::CloseHandle(toHandle(handle));
    recordedError = lastError();
    return result;
}

std::uintptr_t Win32System::SHBrowseForFolderA(std::intptr_t owner, const std::string& title, std::uint32_t flags) {
    w32::ensureComReady();
    BROWSEINFOA info{};
    info.hwndOwner = reinterpret_cast<HWND>(owner);
    info.pidlRoot = nullptr;
    info.pszDisplayName = nullptr;
    info.lpszTitle = title.c_str();
    info.ulFlags = flags;
    info.lpfn = nullptr;
    info.lParam = 0;
    info.iImage = 0;
    const PIDLIST_ABSOLUTE result = ::SHBrowseForFolderA(&info);
    recordedError = lastError();
    return reinterpret_cast<std::uintptr_t>(result);
}

std::int32_t Win32System::SHGetPathFromIDListA(std::uintptr_t itemList, char* pathBuffer) {
    // The system call is not told the buffer's size and may write up to MAX_PATH, 260 characters,
    // which the 512 bytes of the interface cover.
    const BOOL result = ::SHGetPathFromIDListA(reinterpret_cast<PCIDLIST_ABSOLUTE>(itemList), pathBuffer);
    recordedError = lastError();
    return result;
}

void Win32System::CoTaskMemFree(std::uintptr_t memory) {
    ::CoTaskMemFree(reinterpret_cast<void*>(memory));
    // The free returns nothing and accepts null, yet it replaces the recorded code like the other
    // calls here.
    recordedError = lastError();
}

std::int32_t Win32System::sndPlaySoundA(const void* sound, std::uint32_t flags) {
    // The flags decide whether the pointer is read as a name or, with SND_MEMORY, as a wave image.
    // An image played asynchronously must stay in memory until the sound ends.
    const BOOL result = ::sndPlaySoundA(static_cast<LPCSTR>(sound), flags);
    recordedError = lastError();
    return result;
}

}  // namespace platform
