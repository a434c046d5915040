/*
 * A fixed table of names becomes a list of blocks that each test for a file and then delete it or
 * a whole folder. Building the list touches nothing on disk; tests and removals happen when it is
 * run, so each block sees what the earlier ones left. The blocks refer to the system object and
 * the text box, which must outlive them.
 */
#include "cleaner/removal_list.h"

#include "cleaner/file_helpers.h"

namespace cleaner {

const std::vector<RemovalGroup> kRemovalList = {
    {{
         {L"Quarnel Sof2 Webseite.url", nullptr},
         {L"quarnel.txt", nullptr},
         {L"base\\quarnelvoice.pk3", nullptr},
         {L"base\\mp\\quarnelconsole.pk3", nullptr},
         {L"base\\mp\\quarnelload.pk3", nullptr},
     },
     true},
    {{
         {L"NX3.exe", nullptr},
         {L"nx3.ini", nullptr},
         {L"SoldierOfFortune2.url", nullptr},
         {L"nx32on2\\data.pk3", L"nx32on2"},
         {L"nx3chat\\data.pk3", L"nx3chat"},
         {L"base\\skins_quarnel.pk3", nullptr},
         {L"base\\therest_quarnel.pk3", nullptr},
         {L"base\\update104.pk3", nullptr},
         {L"base\\nx3\\gore_quarnel.dll", L"base\\nx3"},
         {L"base\\mp\\gore_quarnel.pk3", nullptr},
     },
     true},
    {{
         {L"nx4basic.key", nullptr},
         {L"base\\update104.pk3", nullptr},
         {L"base\\update104_maps.pk3", nullptr},
         {L"base\\update104_nx4mv.pk3", nullptr},
     },
     true},
    // The game's binaries go only from the game folder: the restore writes
    // them back there and nowhere else.
    {{
         {L"cgamex86.dll", nullptr},
         {L"EaxMan.dll", nullptr},
         {L"ffx86.dll", nullptr},
         {L"gamex86.dll", nullptr},
         {L"IFC22.dll", nullptr},
         {L"Menusx86.dll", nullptr},
         {L"snd_alx86.dll", nullptr},
         {L"snd_dsx86.dll", nullptr},
         {L"SoF2.exe", nullptr},
         {L"SoF2MP.exe", nullptr},
     },
     false},
};

namespace {

// A relative name, or one under the game folder formed afresh at each use.
using PathOf = std::function<std::wstring(const wchar_t*)>;

Block removalBlock(platform::System& sys, const RemovalEntry& entry, const PathOf& pathOf) {
    Block block;
    // The test looks for the file even when a folder is to go: without nx3chat\data.pk3 the test
    // is false and the folder nx3chat stays.
    block.test = [&sys, entry, pathOf] { return FileExists(sys, pathOf(entry.name)); };
    if (entry.folder) {
        // The result is dropped and the helper swallows failures, so a folder that cannot be
        // removed leaves no log line. A failing deleteFile below does reach the log.
        block.steps.push_back([&sys, entry, pathOf] { DeleteFolderTree(sys, pathOf(entry.folder)); });
    } else {
        block.steps.push_back([&sys, entry, pathOf] { sys.deleteFile(pathOf(entry.name)); });
    }
    return block;
}

}  // namespace

Blocks RemovalBlocks(platform::System& sys, const tk::TextBox& text1) {
    const PathOf relative = [](const wchar_t* name) { return std::wstring(name); };
    // Reads the text box at each call, so C:\Game and SoF2.exe give C:\Game\SoF2.exe at the time
    // the block runs.
    const PathOf underGameFolder = [&text1](const wchar_t* name) { return text1.text() + L"\\" + name; };
    Blocks blocks;
    for (const RemovalGroup& group : kRemovalList) {
        // A group of five with the relative pass gives ten blocks; the last group has ten entries
        // and gives ten.
        if (group.relativePass) {
            for (const RemovalEntry& e : group.entries) blocks.push_back(removalBlock(sys, e, relative));
        }
        for (const RemovalEntry& e : group.entries) blocks.push_back(removalBlock(sys, e, underGameFolder));
    }
    return blocks;
}

}  // namespace cleaner
