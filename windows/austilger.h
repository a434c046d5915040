#pragma once
// The main window: the face and the cross, the hot zones with their picture
// flashes, the folder prompt, the title animation, the error log, the
// hand-over to the closing notice and the farewell.
#include <cstdint>
#include <optional>

#include "cleaner/clean_game_folder.h"
#include "platform/system.h"
#include "toolkit/form.h"
#include "toolkit/toolkit.h"
#include "windows/austilger_layout.h"
#include "windows/wave_player.h"

namespace windows {

class info;

class Austilger : public tk::Form, public AustilgerControls {
public:
    Austilger(tk::Toolkit& toolkit, platform::System& sys, info& notice);

    // Waits while pumping window events; the program's only way of waiting.
    void Pause(float seconds);

private:
    void Form_Load();
    void Form_CloseRequest();
    bool Form_EndSessionQuery(bool critical);
    // A run is under way and has disabled the window for its work.
    bool RunHoldsTheWindow() const { return runsUnderWay_ > 0 && !enabled(); }
    // Ends the program; never returns.
    void Farewell();

    void button_Click(int index);
    void button_MouseDown(int index);
    void button_MouseUp(int index);
    void button2_Click(int index);
    void das_boese_Click(int index);
    void Flash(tk::Picture& turned);
    void cmdSearchFolder_Click();

    void Timer1_Tick();
    void Timer2_Tick();
    void Timer3_Tick();
    void Timer4_Tick();
    void Timer5_Tick();
    void Timer6_Tick();
    void Timer7_Tick();
    void Timer8_Tick();
    void Timer9_Tick();

    // Plays a wave sound of the resources; nothing calls it.
    void PlayWaveResource(const WaveId& id, std::optional<std::uint32_t> flags = std::nullopt);

    platform::System& sys_;
    info& notice_;
    cleaner::RunControls runControls_;
    int runsUnderWay_ = 0;
    bool closePending_ = false;
    // From here on the hot zones take no clicks and no second farewell starts.
    bool farewellBegun_ = false;
};

}  // namespace windows
