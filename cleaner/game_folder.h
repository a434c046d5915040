#pragma once
#include <array>
#include <string>

#include "platform/system.h"

namespace cleaner {

// The files that make a folder a game folder, in the order they are tested.
extern const std::array<const wchar_t*, 20> kMarkerFiles;

// True only when every marker file exists under the folder as a file. The
// folder text is used as it stands.
bool IsGameFolder(platform::System& sys, const std::wstring& folder);

}  // namespace cleaner
