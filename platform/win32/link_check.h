#pragma once
// Whether a folder entry is a link: told from its listing and from a handle
// opened on it, since Wine shows a Unix link as the file it points to.
#include <windows.h>

#include <optional>
#include <string>

#include "win32/owned_handle.h"

namespace platform::win32 {

// An entry as reached by a path, and the final path it must have when it is
// no link: its folder's final path and the name the folder lists it by.
struct Entry {
    std::wstring path;
    std::wstring expected;
    DWORD listedAttributes;
};

// What an entry turns out to be once opened.
struct Examined {
    bool link;    // any sign of a link
    bool itself;  // the handle is on the entry, not on a link's target
    std::wstring finalPath;
};

// The entry itself, not its target, where the system allows that; folders too.
w32::FileHandle openEntry(const std::wstring& path, DWORD access);
// Links on the way and at the end are followed.
w32::FileHandle openFollowing(const std::wstring& path);
// "\\?\C:\..." as the system resolves the handle, or empty.
std::wstring finalPath(HANDLE h);
bool samePath(const std::wstring& a, const std::wstring& b);
// INVALID_FILE_ATTRIBUTES when they cannot be read.
DWORD handleAttributes(HANDLE h);

// Throws Failure when the entry cannot be opened or resolved.
Examined examine(const Entry& entry);

// The entry a full path names, as its folder lists it (the long name, in the
// case it has on disk). Empty when the folder lists nothing by that name, or
// by its short name; throws Failure when the folder cannot be resolved.
// fullPath names no drive root and ends in no separator.
std::optional<Entry> listedEntry(const std::wstring& fullPath);

}  // namespace platform::win32
