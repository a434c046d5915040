// Wine sees through Unix symlinks. Measured with Wine 8:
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
// or a handle whose final path is not the one the entry has under its
// folder's final path. Links on the way to the folder are followed: the
// folder's final path already goes through them.
#include "platform/win32/link_check.h"

#include "platform/failure.h"

namespace platform::win32 {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

}  // namespace

w32::FileHandle openEntry(const std::wstring& path, DWORD access) {
    // Folders open only with backup semantics; the reparse flag asks for the
    // link itself rather than its target (which Wine does not honour).
    return w32::FileHandle(::CreateFileW(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING,
                                         FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

w32::FileHandle openFollowing(const std::wstring& path) {
    return w32::FileHandle(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                         FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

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

Examined examine(const Entry& entry) {
    // Reading attributes needs no share rights, so a file held open by
    // another program can still be examined.
    const w32::FileHandle h = openEntry(entry.path, FILE_READ_ATTRIBUTES);
    if (!h) throw fileFailure(::GetLastError());
    std::wstring resolved = finalPath(h.get());
    if (resolved.empty()) throw fileFailure(::GetLastError());
    const DWORD attributes = handleAttributes(h.get());
    if (attributes == INVALID_FILE_ATTRIBUTES) throw fileFailure(::GetLastError());
    const bool itself = samePath(resolved, entry.expected);
    const bool link = (entry.listedAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ||
                      (attributes & FILE_ATTRIBUTE_REPARSE_POINT) || !itself;
    return {link, itself, std::move(resolved)};
}

std::optional<Entry> listedEntry(const std::wstring& fullPath) {
    const std::size_t slash = fullPath.find_last_of(L'\\');
    if (slash == std::wstring::npos || slash + 1 == fullPath.size()) return std::nullopt;
    const std::wstring name = fullPath.substr(slash + 1);
    // FindFirstFileExW takes FindExInfoStandard throughout: Vista refuses
    // FindExInfoBasic. A wildcard would match another entry: the listed name
    // must be the one asked for.
    WIN32_FIND_DATAW found{};
    const w32::SearchHandle search(
        ::FindFirstFileExW(fullPath.c_str(), FindExInfoStandard, &found, FindExSearchNameMatch, nullptr, 0));
    if (!search || !(samePath(name, found.cFileName) || samePath(name, found.cAlternateFileName))) {
        return std::nullopt;
    }

    std::size_t end = slash;
    while (end > 3 && fullPath[end - 1] == L'\\') --end;  // "C:\a\\b" has folder "C:\a"
    const std::wstring folder = end == 2 ? fullPath.substr(0, 3) : fullPath.substr(0, end);
    const w32::FileHandle folderHandle = openFollowing(folder);
    if (!folderHandle) throw fileFailure(::GetLastError());
    std::wstring folderFinal = finalPath(folderHandle.get());
    if (folderFinal.empty()) throw fileFailure(::GetLastError());
    if (folderFinal.back() == L'\\') folderFinal.pop_back();  // a drive root ends in one
    return Entry{fullPath, folderFinal + L"\\" + found.cFileName, found.dwFileAttributes};
}

}  // namespace platform::win32
