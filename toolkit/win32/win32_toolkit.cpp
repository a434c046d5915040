#include "toolkit/win32/win32_toolkit.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "toolkit/win32/font_cache.h"
#include "toolkit/win32/form_window.h"
#include "toolkit/win32/picture_cache.h"
#include "win32/owned_handle.h"

namespace tk {

struct Win32Toolkit::Impl {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    win32::PictureCache pictures{instance};
    win32::FontCache fonts;
    w32::WindowHandle hiddenOwner;
    bool quit = false;
    int quitCode = 0;

    // Owner of the windows without a task-bar button; never shown.
    HWND hiddenOwnerWindow() {
        if (!hiddenOwner)
            hiddenOwner.reset(
                CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr));
        return hiddenOwner.get();
    }
};

Win32Toolkit::Win32Toolkit() : impl_(std::make_unique<Impl>()) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    win32::FormWindow::registerClass(impl_->instance);
}

Win32Toolkit::~Win32Toolkit() = default;

void Win32Toolkit::pumpPending() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // Only noted here, so the remaining messages and timers still run; kept in Impl, it also
        // reaches the loop when a handler called pumpPending itself.
        if (msg.message == WM_QUIT) {
            impl_->quit = true;
            impl_->quitCode = static_cast<int>(msg.wParam);
            continue;
        }
        // Before TranslateMessage, so a Tab that moved the focus produces no character.
        if (win32::FormWindow::handleTabKey(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    timers_.fireDue();
}

std::unique_ptr<FormHost> Win32Toolkit::createHost(Form& form) {
    // An owned window gets no task-bar button.
    HWND owner = form.style().taskBar ? nullptr : impl_->hiddenOwnerWindow();
    return win32::FormWindow::create(form, win32::FormEnvironment{impl_->instance, impl_->pictures, impl_->fonts},
                                     owner);
}

void Win32Toolkit::endProgram() { ExitProcess(0); }

int Win32Toolkit::runMessageLoop() {
    for (;;) {
        pumpPending();
        if (impl_->quit) {
            impl_->quit = false;
            return impl_->quitCode;
        }
        // Zero means a timer is due now, a negative value that none is waiting.
        const std::int64_t wait = timers_.untilNextDue();
        if (wait == 0) continue;
        // The cap fits a DWORD and stays below INFINITE; a longer wait just wakes early and is
        // worked out again.
        const DWORD timeout = wait < 0 ? INFINITE : static_cast<DWORD>(std::min<std::int64_t>(wait, 0x7FFFFFFE));
        // MWMO_INPUTAVAILABLE also wakes for input already seen but still queued, which would
        // otherwise wait for the next new message.
        MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

}  // namespace tk
