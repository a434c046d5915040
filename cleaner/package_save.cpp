/*
 * Loads the resource named by a box's package id and writes its bytes to a file already open.
 */
#include "cleaner/package_save.h"

#include "resources/resource_ids.h"

namespace cleaner {

void SavePackage(platform::System& sys, const tk::PackageBox& box, int fileNumber) {
    sys.writeBytes(fileNumber, sys.loadResource(kPackageType, box.packageId()));
}

bool ReadCodeDropFlag(const tk::PackageBox& box) { return box.flag; }

}  // namespace cleaner
