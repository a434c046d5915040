#pragma once
#include "platform/system.h"
#include "toolkit/control.h"

namespace cleaner {

// Writes the package container's object into the open file, in its save
// format, with the packaged archive whole.
void SavePackage(platform::System& sys, const tk::PackageBox& box, int fileNumber);

// The truth value that the library archive's container carries.
bool ReadCodeDropFlag(const tk::PackageBox& box);

}  // namespace cleaner
