// The folder prompt: the test of the default folder at load, and the search
// button with the shell's folder picker.
#include "cleaner/file_helpers.h"
#include "cleaner/game_folder.h"
#include "windows/austilger.h"

namespace windows {

void Austilger::Form_Load() {
    if (cleaner::IsGameFolder(sys_, text1.text())) return;
    text1.setVisible(true);
    text1.setEnabled(true);
    Label5.setVisible(true);
    cmdSearchFolder.setVisible(true);
    text1.setText(L"Soldier of Fortune 2 Verzeichnis hier eingeben oder suchen!");
}

void Austilger::cmdSearchFolder_Click() {
    text1.setText(cleaner::BrowseForFolder(sys_, handle(), L"Soldier of Fortune 2 Ordner suchen"));
    if (cleaner::IsGameFolder(sys_, text1.text())) return;
    text1.setVisible(true);
    text1.setEnabled(true);
    text1.setText(cleaner::kNoGameFolderText);
}

}  // namespace windows
