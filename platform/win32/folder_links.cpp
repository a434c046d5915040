// Why this walk exists. A forced recursive removal that lists a folder and
// descends into every subfolder follows links. Wine's scripting runtime does
// exactly that, and Wine makes it worse: a Unix symlink inside the prefix is
// seen through, and deleting it deletes its target (link_check.cpp tells
// how). So every entry is examined first. A link is deleted only through a
// handle that is the link itself (reparse attribute on the handle, final path
// as expected); under Wine no such handle can be had, and the walk fails
// instead of deleting.
#include "platform/win32/folder_links.h"

#include <windows.h>

#include "platform/failure.h"
#include "platform/win32/full_path.h"
#include "platform/win32/link_check.h"
#include "win32/owned_handle.h"

namespace platform::win32 {
namespace {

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
        Examined examined{true, false, {}};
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
    // and the name under which the parent lists it.
    const std::optional<Entry> entry = listedEntry(root);
    if (!entry || !(entry->listedAttributes & FILE_ATTRIBUTE_DIRECTORY)) return RootKind::missing;
    const Examined examined = examine(*entry);
    if (examined.link) {
        removeLink(*entry, force);
        return RootKind::removedLink;
    }
    clearTree(root, examined.finalPath, force);
    return RootKind::folder;
}

}  // namespace platform::win32
