// The title words "NX", "fahr", "zur", "HÖLLE" during a run: a chain of seven
// timers, each turning itself off before anything pumps, so none re-enters.
#include "windows/austilger.h"

namespace windows {

void Austilger::Timer1_Tick() {
    Label1.setForeColor(tk::colors::yellow);
    Timer1.setEnabled(false);
    Label1.setVisible(true);
    Timer2.setEnabled(true);
}

void Austilger::Timer2_Tick() {
    Label2.setForeColor(tk::colors::yellow);
    Timer2.setEnabled(false);
    Label1.setForeColor(tk::colors::red);
    Label2.setVisible(true);
    Timer3.setEnabled(true);
}

void Austilger::Timer3_Tick() {
    Label3.setForeColor(tk::colors::yellow);
    Timer3.setEnabled(false);
    Label2.setForeColor(tk::colors::red);
    Label3.setVisible(true);
    Timer4.setEnabled(true);
}

void Austilger::Timer4_Tick() {
    Label4.setForeColor(tk::colors::yellow);
    Timer4.setEnabled(false);
    Label3.setForeColor(tk::colors::red);
    Label4.setVisible(true);
    Timer5.setEnabled(true);
}

void Austilger::Timer5_Tick() {
    Timer5.setEnabled(false);
    Label4.setForeColor(tk::colors::red);
    Timer6.setEnabled(true);
}

void Austilger::Timer6_Tick() {
    Timer6.setEnabled(false);
    Timer7.setEnabled(true);
}

// The fade-out: each word yellow for a moment, then gone. The pauses pump,
// so the yellow is painted before the word vanishes.
void Austilger::Timer7_Tick() {
    constexpr float kGlow = 0.05f;
    Timer7.setEnabled(false);
    for (tk::Label* word : {&Label1, &Label2, &Label3, &Label4}) {
        word->setForeColor(tk::colors::yellow);
        Pause(kGlow);
        word->setVisible(false);
    }
}

}  // namespace windows
