// After a run: the prompt goes and the closing notice comes up over the
// disabled main window.
#include "windows/austilger.h"
#include "windows/info.h"

namespace windows {

void Austilger::Timer8_Tick() {
    Timer8.setEnabled(false);
    Timer9.setEnabled(true);
}

void Austilger::Timer9_Tick() {
    Timer9.setEnabled(false);
    text1.setVisible(false);
    text1.setEnabled(false);
    Label5.setVisible(false);
    cmdSearchFolder.setVisible(false);
    setEnabled(false);
    notice_.show();
    notice_.Timer1.setEnabled(true);
}

}  // namespace windows
