#pragma once
#include <cstdint>
#include <string>

#include "platform/system.h"

namespace cleaner {

// True when the path exists and is not a folder. Both path tests are always
// made, and each records the system error code.
bool FileExists(platform::System& sys, const std::wstring& path);

// Removes a folder with everything in it. Swallows every failure; true only
// when the folder existed, nothing failed and it is gone afterwards.
bool DeleteFolderTree(platform::System& sys, std::wstring path);

// The shell's folder picker, modal to owner. The chosen folder's path, or an
// empty text when nothing usable was chosen.
std::wstring BrowseForFolder(platform::System& sys, std::intptr_t owner, const std::wstring& title);

}  // namespace cleaner
