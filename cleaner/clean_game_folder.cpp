/*
 * A click flashes a picture, disables the window and then tests the entered folder against the
 * marker files. A folder that fails the test brings the input controls back with a message, and
 * nothing is removed. Otherwise the removal blocks and then the restore blocks are joined into one
 * list and run in that order, with failures logged on the way.
 */
#include "cleaner/clean_game_folder.h"

#include "cleaner/global.h"
#include "cleaner/pause.h"
#include "cleaner/removal_list.h"
#include "cleaner/restore.h"
#include "cleaner/run_steps.h"

namespace cleaner {

void CleanGameFolder(RunControls& c, platform::System& sys, int /*index*/) {
    tk::Toolkit& toolkit = c.window.toolkit();
    static const float kFlash = 0.1f;
    static const float kAfterFlash = 0.01f;
    static const float kBeforeWork = 0.1f;

    c.Button_klick.setVisible(true);
    Pause(kFlash, toolkit);
    c.Button_klick.setVisible(false);
    Pause(kAfterFlash, toolkit);

    c.window.setEnabled(false);

    if (!IsGameFolder(sys, c.text1.text())) {
        c.text1.setVisible(true);
        c.text1.setEnabled(true);
        c.Label5.setVisible(true);
        c.cmdSearchFolder.setVisible(true);
        c.text1.setText(kNoGameFolderText);
        c.window.setEnabled(true);
        return;
    }

    Pause(kBeforeWork, toolkit);
    c.Timer1.setEnabled(true);
    c.window.setPointer(tk::Pointer::Hourglass);

    Catching catching(c.window, c.txtDebug, sys);
    Blocks work;
    // The log is emptied first because each caught failure appends to it.
    work.push_back({{}, {[&c] { c.txtDebug.setText(L""); }}});
    Append(work, RemovalBlocks(sys, c.text1));
    // The restore ends by setting the pointer back to normal.
    Append(work, RestoreBlocks(sys, c));
    RunBlocks(work, catching);
}

}  // namespace cleaner
