// Why this walk exists. A forced recursive removal that lists a folder and
// descends into every subfolder follows links. Wine's scripting runtime does
// exactly that, and Wine makes it worse: a Unix symlink inside the prefix is
// seen through. Measured with Wine 8:
//  - a symlink to a folder lists as FILE_ATTRIBUTE_DIRECTORY |
//    FILE_ATTRIBUTE_REPARSE_POINT, a symlink to a file as a plain file;
//  - opening either, even with FILE_FLAG_OPEN_REPARSE_POINT, opens the
//    target: the handle shows no reparse attribute and its final path is the
//    target's;
//  - DeleteFileW on a file symlink deletes the target file, and
//    RemoveDirectoryW on a folder symlink removes the target folder when it
//    is empty; the link itself stays.
// CreateSymbolicLinkW there reports success and creates nothing, and
// FSCTL_SET_REPARSE_POINT is refused, so real NTFS-style links cannot occur.
//
// So a link is recognised by either sign: the listing's reparse attribute,
// or a handle whose final path is not the path under the tree by which it
// was reached. A link is deleted only through a handle that is the link
// itself (reparse attribute on the handle, final path as expected); under
// Wine no such handle can be had, and the walk fails instead of deleting.
#include "platform/win32/folder_links.h"

#include <windows.h>

#include "platform/failure.h"
#include "platform/win32/full_path.h"
#include "win32/owned_handle.h"

namespace platform::win32 {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// Folders open only with backup semantics; the reparse flag asks for the
// link itself rather than its target (which Wine does not honour).
constexpr DWORD kOpenFlags = FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT;

w32::FileHandle openEntry(const std::wstring& path, DWORD access) {
    return w32::FileHandle(::CreateFileW(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING, kOpenFlags, nullptr));
}

// Links on the way to the tree are the caller's business and are followed.
w32::FileHandle openFollowing(const std::wstring& path) {
    return w32::FileHandle(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                         FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

// "\\?\C:\..." as the system resolves the handle, or empty.
std::wstring finalPath(HANDLE h) {
    std::wstring buffer(MAX_PATH + 8, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(h, buffer.data(), static_cast<DWORD>(buffer.size()),
                                                         FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) return {};
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(length + 1);
    }
}

bool samePath(const std::wstring& a, const std::wstring& b) {
    return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                                  TRUE) == CSTR_EQUAL;
}

DWORD handleAttributes(HANDLE h) {
    FILE_BASIC_INFO info{};
    if (!::GetFileInformationByHandleEx(h, FileBasicInfo, &info, sizeof info)) return INVALID_FILE_ATTRIBUTES;
    return info.FileAttributes;
}

struct Entry {
    std::wstring path;      // as reached: the tree's path and the names below it
    std::wstring expected;  // final path it must have when it is no link
    DWORD listedAttributes;
};

// What an entry turns out to be once opened.
struct Examined {
    bool link;
    std::wstring finalPath;
};

Examined examine(const Entry& entry) {
    // Reading attributes needs no share rights, so a file held open by
    // another program can still be examined.
    const w32::FileHandle h = openEntry(entry.path, FILE_READ_ATTRIBUTES);
    if (!h) throw fileFailure(::GetLastError());
    std::wstring resolved = finalPath(h.get());
    if (resolved.empty()) throw fileFailure(::GetLastError());
    const DWORD attributes = handleAttributes(h.get());
    if (attributes == INVALID_FILE_ATTRIBUTES) throw fileFailure(::GetLastError());
    const bool link = (entry.listedAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ||
                      (attributes & FILE_ATTRIBUTE_REPARSE_POINT) || !samePath(resolved, entry.expected);
    return {link, std::move(resolved)};
}

void removeLink(const Entry& entry, bool force) {
    const w32::FileHandle h = openEntry(entry.path, DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES);
    if (!h) throw fileFailure(::GetLastError());
    // Deleting through a handle deletes what the handle is on: only when that
    // is the link itself may it go. Under Wine it is the target.
    const DWORD attributes = handleAttributes(h.get());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT) ||
        !samePath(finalPath(h.get()), entry.expected)) {
        throw failure(failures::kPathFileAccess);
    }
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        if (!force) throw failure(failures::kPermissionDenied);
        FILE_BASIC_INFO info{};
        info.FileAttributes = (attributes & ~FILE_ATTRIBUTE_READONLY) | FILE_ATTRIBUTE_NORMAL;
        if (!::SetFileInformationByHandle(h.get(), FileBasicInfo, &info, sizeof info)) {
            throw fileFailure(::GetLastError());
        }
    }
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    if (!::SetFileInformationByHandle(h.get(), FileDispositionInfo, &disposition, sizeof disposition)) {
        throw fileFailure(::GetLastError());
    }
}

bool isDotEntry(const wchar_t* name) {
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

// Removes every link below folder as a link. A link that cannot go as a
// link (always so under Wine) is left in place and counted.
void walk(const std::wstring& folder, const std::wstring& folderFinal, bool force, int& linksKept) {
    // FindExInfoStandard throughout: Vista refuses FindExInfoBasic.
    WIN32_FIND_DATAW found{};
    const w32::SearchHandle search(::FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoStandard, &found,
                                                      FindExSearchNameMatch, nullptr, 0));
    if (!search) throw fileFailure(::GetLastError());
    do {
        if (isDotEntry(found.cFileName)) continue;
        const Entry entry{folder + L"\\" + found.cFileName, folderFinal + L"\\" + found.cFileName,
                          found.dwFileAttributes};
        const Examined examined = examine(entry);
        if (examined.link) {
            try {
                removeLink(entry, force);
            } catch (const Failure&) {
                ++linksKept;
            }
        } else if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            walk(entry.path, examined.finalPath, force, linksKept);
        }
    } while (::FindNextFileW(search.get(), &found));
    const DWORD error = ::GetLastError();
    if (error != ERROR_NO_MORE_FILES) throw fileFailure(error);
}

// With a link left in place the runtime's removal would go through it, so
// the tree is removed here instead: everything but the links and the folders
// that hold them. True when folder is empty afterwards.
bool removeAroundLinks(const std::wstring& folder, const std::wstring& folderFinal, bool force) {
    bool empty = true;
    WIN32_FIND_DATAW found{};
    const w32::SearchHandle search(::FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoStandard, &found,
                                                      FindExSearchNameMatch, nullptr, 0));
    if (!search) return false;
    do {
        if (isDotEntry(found.cFileName)) continue;
        const Entry entry{folder + L"\\" + found.cFileName, folderFinal + L"\\" + found.cFileName,
                          found.dwFileAttributes};
        Examined examined{true, {}};
        try {
            examined = examine(entry);
        } catch (const Failure&) {
        }
        if (examined.link) {
            empty = false;
        } else if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (!removeAroundLinks(entry.path, examined.finalPath, force) ||
                !::RemoveDirectoryW(entry.path.c_str())) {
                empty = false;
            }
        } else {
            if (force && (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY)) {
                ::SetFileAttributesW(entry.path.c_str(), found.dwFileAttributes & ~FILE_ATTRIBUTE_READONLY);
            }
            if (!::DeleteFileW(entry.path.c_str())) empty = false;
        }
    } while (::FindNextFileW(search.get(), &found));
    return empty;
}

// The tree without its links, or, when some link had to stay, the tree
// removed around it; that removal is never whole, so it fails.
void clearTree(const std::wstring& folder, const std::wstring& folderFinal, bool force) {
    int linksKept = 0;
    walk(folder, folderFinal, force, linksKept);
    if (linksKept == 0) return;
    removeAroundLinks(folder, folderFinal, force);
    throw failure(failures::kPathFileAccess);
}


}  // namespace

RootKind removeLinksInTree(const std::wstring& folder, bool force) {
    std::wstring root = fullPathName(folder);
    while (root.size() > 3 && (root.back() == L'\\' || root.back() == L'/')) root.pop_back();
    const std::size_t slash = root.find_last_of(L'\\');
    const bool driveRoot = slash == std::wstring::npos || slash + 1 == root.size();
    if (driveRoot) {
        const w32::FileHandle h = openFollowing(root);
        if (!h) return RootKind::missing;
        std::wstring rootFinal = finalPath(h.get());
        if (rootFinal.empty()) throw fileFailure(::GetLastError());
        if (rootFinal.back() == L'\\') rootFinal.pop_back();
        clearTree(root.substr(0, root.find_last_not_of(L'\\') + 1), rootFinal, force);
        return RootKind::folder;
    }

    // The root is checked like any entry: against its parent's final path
    // and the name under which the parent lists it (the long name, in the
    // case it has on disk).
    WIN32_FIND_DATAW found{};
    const w32::SearchHandle search(
        ::FindFirstFileExW(root.c_str(), FindExInfoStandard, &found, FindExSearchNameMatch, nullptr, 0));
    if (!search || !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return RootKind::missing;
    const std::wstring parent = root.substr(0, slash == 2 ? 3 : slash);
    const w32::FileHandle parentHandle = openFollowing(parent);
    if (!parentHandle) throw fileFailure(::GetLastError());
    std::wstring parentFinal = finalPath(parentHandle.get());
    if (parentFinal.empty()) throw fileFailure(::GetLastError());
    if (parentFinal.back() == L'\\') parentFinal.pop_back();  // a drive root ends in one

    const Entry entry{root, parentFinal + L"\\" + found.cFileName, found.dwFileAttributes};
    const Examined examined = examine(entry);
    if (examined.link) {
        removeLink(entry, force);
        return RootKind::removedLink;
    }
    clearTree(root, examined.finalPath, force);
    return RootKind::folder;
}

}  // namespace platform::win32
