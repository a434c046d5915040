/*
 * Handles a click by flashing a picture, checking the folder in text1 and then running the removal
 * before the restore. A folder that fails the check ends the click early, with the error text in
 * place of the path. After that check, removal and restore share one Run, so a failed step is
 * logged and the next one still follows.
 */
#include "cleaner/clean_game_folder.h"

#include "cleaner/game_folder.h"
#include "cleaner/pause.h"
#include "cleaner/removal_list.h"
#include "cleaner/restore.h"
#include "cleaner/run.h"

namespace cleaner {
namespace {

constexpr float kFlash = 0.1f;
constexpr float kAfterFlash = 0.01f;
constexpr float kBeforeWork = 0.1f;

}  // namespace

void CleanGameFolder(RunControls& c, platform::System& sys, int /*index*/) {
    tk::Toolkit& toolkit = c.window.toolkit();

    c.Button_klick.setVisible(true);
    Pause(kFlash, toolkit);
    c.Button_klick.setVisible(false);
    Pause(kAfterFlash, toolkit);

    // The pauses and the restore pump events, so input has to be blocked before them; only the
    // early exit enables the window again here.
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

    Run run(c.window, c.txtDebug, sys);
    run.step([&] { c.txtDebug.setText(L""); });
    RemoveTheList(run, sys, c.text1);
    // The restore ends by setting the pointer back to normal.
    Restore(run, sys, c);
}

}  // namespace cleaner
