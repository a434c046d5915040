#pragma once
#include <string>

namespace platform::win32 {

// The path made absolute against the current directory (GetFullPathNameW);
// throws Failure when the system cannot.
std::wstring fullPathName(const std::wstring& path);

}  // namespace platform::win32
