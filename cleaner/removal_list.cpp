/*
 * Holds the table of what is removed and walks it through the caller's Run. Each group can be
 * tried twice, relative to the current directory and then under the folder in text1. Test and
 * deletion are separate steps of the Run, so a failure at one entry does not keep the later ones
 * from their turn.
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

// Tests the entry's name and removes what it stands for. pathOf forms a
// name afresh at each use.
template <class PathOf>
void removeEntry(Run& run, platform::System& sys, const RemovalEntry& entry, const PathOf& pathOf) {
    // A test that throws counts as true, so the removal is still attempted.
    if (run.test([&] { return FileExists(sys, pathOf(entry.name)); })) {
        // Here the name only serves as the sign: if nx32on2\data.pk3 exists, the whole folder
        // nx32on2 goes.
        if (entry.folder) {
            // DeleteFolderTree reports failure by its return value, which is not read here, while
            // a refused deleteFile throws and is logged.
            run.step([&] { DeleteFolderTree(sys, pathOf(entry.folder)); });
        } else {
            run.step([&] { sys.deleteFile(pathOf(entry.name)); });
        }
    }
}

}  // namespace

void RemoveTheList(Run& run, platform::System& sys, const tk::TextBox& text1) {
    const auto relative = [](const wchar_t* name) { return std::wstring(name); };
    // With C:\Game in text1, quarnel.txt becomes C:\Game\quarnel.txt.
    const auto underGameFolder = [&text1](const wchar_t* name) { return text1.text() + L"\\" + name; };
    for (const RemovalGroup& group : kRemovalList) {
        if (group.relativePass) {
            for (const RemovalEntry& entry : group.entries) removeEntry(run, sys, entry, relative);
        }
        for (const RemovalEntry& entry : group.entries) removeEntry(run, sys, entry, underGameFolder);
    }
}

}  // namespace cleaner
