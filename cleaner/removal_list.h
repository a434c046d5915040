#pragma once
// The add-on's files and folders and the game's ten binaries, in the order
// they are removed.
#include <vector>

#include "cleaner/run.h"
#include "platform/system.h"
#include "toolkit/control.h"

namespace cleaner {

struct RemovalEntry {
    const wchar_t* name;    // below the base folder
    const wchar_t* folder;  // nullptr: delete the file; else remove this folder
};

struct RemovalGroup {
    std::vector<RemovalEntry> entries;
    bool relativePass;  // also removed relative to the current directory
};

extern const std::vector<RemovalGroup> kRemovalList;

// Tests and removes every entry, group by group: first each by its name
// relative to the current directory, then under the game folder in text1.
void RemoveTheList(Run& run, platform::System& sys, const tk::TextBox& text1);

}  // namespace cleaner
