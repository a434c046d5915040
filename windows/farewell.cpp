// Closing the main window: the farewell picture for a second, then the end.
#include "windows/austilger.h"

namespace windows {

void Austilger::Form_CloseRequest() {
    if (farewellBegun_) return;
    // Once a run has disabled the window its work is not cut short: the
    // farewell follows when the run returns.
    if (RunHoldsTheWindow()) {
        closePending_ = true;
        return;
    }
    Farewell();
}

// The system may end the process as soon as the close from the session's end
// has returned, with a run still below it on the stack. So while a run holds
// the window the session waits, and the farewell follows the run.
bool Austilger::Form_EndSessionQuery(bool critical) {
    // A critical end comes whatever the answer.
    if (critical || !RunHoldsTheWindow()) return true;
    closePending_ = true;
    return false;
}

void Austilger::Farewell() {
    constexpr float kFarewell = 1.0f;
    farewellBegun_ = true;
    Hintergrund.setVisible(false);
    cmdSearchFolder.setVisible(false);
    for (tk::Label* label : {&Label1, &Label2, &Label3, &Label4, &Label5}) label->setVisible(false);
    for (tk::Timer* timer : {&Timer1, &Timer2, &Timer3, &Timer4, &Timer5, &Timer6, &Timer7}) {
        timer->setEnabled(false);
    }
    text1.setVisible(false);
    to_hell.setVisible(true);
    Pause(kFarewell);
    close();
    toolkit().endProgram();
}

}  // namespace windows
