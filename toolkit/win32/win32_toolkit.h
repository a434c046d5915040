#pragma once
// The toolkit on Win32: the system clock, the model's timers, the message
// pump and the native windows of forms.
//
//     tk::Win32Toolkit toolkit;
//     SplashWindow splash(toolkit);   // any tk::Form
//     splash.show();
//     return toolkit.runMessageLoop();
#include <memory>

#include "toolkit/toolkit.h"
#include "toolkit/win32/win32_clock.h"

namespace tk {

class Win32Toolkit final : public Toolkit {
public:
    Win32Toolkit();
    ~Win32Toolkit() override;
    Win32Toolkit(const Win32Toolkit&) = delete;
    Win32Toolkit& operator=(const Win32Toolkit&) = delete;

    Clock& clock() override { return clock_; }
    TimerSet& timers() override { return timers_; }
    // Dispatches every queued message, then fires the due timers. Never waits.
    void pumpPending() override;
    // nullptr when the system gives no window, as without a display.
    std::unique_ptr<FormHost> createHost(Form& form) override;
    // ExitProcess(0).
    [[noreturn]] void endProgram() override;

    // The idle loop: sleeps until a message arrives or the next timer falls
    // due, then pumps. The program ends inside it through endProgram; it
    // returns only for a WM_QUIT message, with that message's exit code.
    int runMessageLoop();

private:
    struct Impl;
    Win32Clock clock_;
    TimerSet timers_{clock_};
    std::unique_ptr<Impl> impl_;
};

}  // namespace tk
