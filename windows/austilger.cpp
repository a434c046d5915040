#include "windows/austilger.h"

#include "cleaner/pause.h"

#include "build_config.h"

namespace windows {
namespace {

// What the system shows while the end of the session waits for a run.
constexpr wchar_t kRunUnderWay[] =
    L"Die Spieldateien werden gerade wiederhergestellt. Bitte warten, bis das Programm fertig ist.";

}  // namespace

Austilger::Austilger(tk::Toolkit& toolkit, platform::System& sys, info& notice)
    : tk::Form(toolkit, kAustilgerStyle),
      AustilgerControls(LayOutAustilger(*this)),
      sys_(sys),
      notice_(notice),
      runControls_{*this, Button_klick, text1, Label5, cmdSearchFolder, txtDebug, Timer1, Timer8, OLE1, OLE2, OLE3} {
    OLE1.flag = build_config::kCodeDropFlag;

    onLoad = [this] { Form_Load(); };
    onCloseRequest = [this] { Form_CloseRequest(); };
    onEndSessionQuery = [this](bool critical) { return Form_EndSessionQuery(critical); };

    button.onClick([this](int index) { button_Click(index); });
    button.onMouseDown([this](int index) { button_MouseDown(index); });
    button.onMouseUp([this](int index) { button_MouseUp(index); });
    button2.onClick([this](int index) { button2_Click(index); });
    das_boese.onClick([this](int index) { das_boese_Click(index); });
    cmdSearchFolder.onClick = [this](int) { cmdSearchFolder_Click(); };

    Timer1.onTick = [this] { Timer1_Tick(); };
    Timer2.onTick = [this] { Timer2_Tick(); };
    Timer3.onTick = [this] { Timer3_Tick(); };
    Timer4.onTick = [this] { Timer4_Tick(); };
    Timer5.onTick = [this] { Timer5_Tick(); };
    Timer6.onTick = [this] { Timer6_Tick(); };
    Timer7.onTick = [this] { Timer7_Tick(); };
    Timer8.onTick = [this] { Timer8_Tick(); };
    Timer9.onTick = [this] { Timer9_Tick(); };
}

void Austilger::Pause(float seconds) { cleaner::Pause(seconds, toolkit()); }

void Austilger::button_Click(int index) {
    if (farewellBegun_) return;
    ++runsUnderWay_;
    // Held by the toolkit only while the run has the window disabled.
    setBusyReason(kRunUnderWay);
    cleaner::CleanGameFolder(runControls_, sys_, index);
    // A second click during the flash runs inside the first one's pause.
    if (--runsUnderWay_ == 0) setBusyReason(L"");
    // A close that came while the run had the window disabled waited for this.
    if (closePending_) Farewell();
}

void Austilger::button_MouseDown(int index) { button[index].setBorderStyle(0); }

void Austilger::button_MouseUp(int index) { button[index].setBorderStyle(0); }

// The cross turned clockwise, away from the face.
void Austilger::das_boese_Click(int) {
    if (!farewellBegun_) Flash(hintergrund2);
}

// The cross turned anticlockwise, across the face.
void Austilger::button2_Click(int) {
    if (!farewellBegun_) Flash(to_head);
}

// Shows one of the turned crosses for 0.2 s, then the normal picture, and
// holds the handler for another 0.2 s.
void Austilger::Flash(tk::Picture& turned) {
    constexpr float kFlash = 0.2f;
    Hintergrund.setVisible(false);
    hintergrund2.setVisible(&turned == &hintergrund2);
    to_head.setVisible(&turned == &to_head);
    Pause(kFlash);
    Hintergrund.setVisible(true);
    hintergrund2.setVisible(false);
    to_head.setVisible(false);
    Pause(kFlash);
}

void Austilger::PlayWaveResource(const WaveId& id, std::optional<std::uint32_t> flags) {
    windows::PlayWaveResource(sys_, id, flags);
}

}  // namespace windows
