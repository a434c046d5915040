#pragma once
// The add-on's files and folders and the game's ten binaries, in the order
// they are removed.
#include <vector>

#include "cleaner/run_steps.h"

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

// One test-and-remove block per entry and form: per group the relative pass,
// then the game-folder pass.
Blocks RemovalBlocks(platform::System& sys, const tk::TextBox& text1);

}  // namespace cleaner
