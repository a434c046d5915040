#pragma once
// Makes a folder tree safe for a forced recursive removal: every link and
// junction inside it is removed as a link, so that the removal cannot reach
// through one into a folder outside the tree.
#include <string>

namespace platform::win32 {

enum class RootKind {
    folder,       // the tree is still there, now free of links
    removedLink,  // the path itself named a link; that link is gone
    missing,      // nothing of that name: left to the removal to report
};

// Throws Failure when an entry cannot be examined, and when a link cannot be
// removed as a link: the tree is then removed around the links that stay,
// and nothing outside it is touched.
RootKind removeLinksInTree(const std::wstring& folder, bool force);

}  // namespace platform::win32
