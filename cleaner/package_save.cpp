/*
 * Copies a package control's object, found as a PACKAGE resource under the control's id, into a
 * file the caller has already opened.
 */
#include "cleaner/package_save.h"

namespace cleaner {

void SavePackage(platform::System& sys, const tk::PackageBox& box, int fileNumber) {
    sys.writeBytes(fileNumber, sys.loadResource(L"PACKAGE", box.packageId()));
}

bool ReadCodeDropFlag(const tk::PackageBox& box) { return box.flag; }

}  // namespace cleaner
