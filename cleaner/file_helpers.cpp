#include "cleaner/file_helpers.h"

#include <memory>

namespace cleaner {

bool FileExists(platform::System& sys, const std::wstring& path) {
    const std::int32_t exists = sys.PathFileExistsA(sys.toAnsi(path));
    const std::int32_t folder = sys.PathIsDirectoryA(sys.toAnsi(path));
    return exists != 0 && folder == 0;
}

bool DeleteFolderTree(platform::System& sys, std::wstring path) {
    std::wstring working = std::move(path);
    std::int32_t failureRecord = 0;
    std::unique_ptr<platform::FileSystemObject> fso;
    // Made at its first use; a failed creation is tried again at the next.
    auto object = [&]() -> platform::FileSystemObject& {
        if (!fso) fso = sys.createFileSystemObject();
        return *fso;
    };

    if (!working.empty() && working.back() == L'\\') working.pop_back();

    // Every failure is swallowed, whatever its kind; only its number is kept.
    try {
        if (!object().folderExists(working)) return false;
    } catch (...) {
        failureRecord = platform::currentFailure().number;
    }
    try {
        object().deleteFolder(working, true);
    } catch (...) {
        failureRecord = platform::currentFailure().number;
    }
    try {
        const bool stillThere = object().folderExists(working);
        return failureRecord == 0 && !stillThere;
    } catch (...) {
        return false;
    }
}

std::wstring BrowseForFolder(platform::System& sys, std::intptr_t owner, const std::wstring& title) {
    constexpr std::uint32_t BIF_RETURNONLYFSDIRS = 1;
    const std::uintptr_t itemList = sys.SHBrowseForFolderA(owner, sys.toAnsi(title), BIF_RETURNONLYFSDIRS);
    if (itemList == 0) return L"";

    // The buffer has the 512 bytes the interface asks for. Filled with spaces, it contains a NUL
    // only if the call wrote one.
    std::string buffer(512, ' ');
    if (sys.SHGetPathFromIDListA(itemList, buffer.data()) == 0) {
        // The item list belongs to this function once the picker returns it, so it is freed here
        // as well as on the normal way out.
        sys.CoTaskMemFree(itemList);
        return L"";
    }
    const std::wstring text = sys.fromAnsi(buffer);
    const std::size_t nul = text.find(L'\0');
    // Without an end mark the buffer holds no usable path.
    std::wstring result = nul == std::wstring::npos ? L"" : text.substr(0, nul);
    sys.CoTaskMemFree(itemList);
    return result;
}

}  // namespace cleaner
