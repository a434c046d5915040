#pragma once
// The native window of a form: a fixed-frame top-level window that paints the
// windowless controls and holds the windowed ones as children.
#include <windows.h>

#include <memory>
#include <string>

#include "toolkit/form.h"
#include "toolkit/win32/child_controls.h"
#include "toolkit/win32/font_cache.h"
#include "toolkit/win32/picture_cache.h"
#include "toolkit/win32/tool_tips.h"
#include "win32/owned_handle.h"

namespace tk::win32 {

// What the windows of one toolkit share.
struct FormEnvironment {
    HINSTANCE instance;
    PictureCache& pictures;
    FontCache& fonts;
};

class FormWindow final : public FormHost {
public:
    static void registerClass(HINSTANCE instance);
    // owner is the window that owns this one, nullptr for none; an owned
    // window gets no task-bar button. nullptr when the system gives no
    // window, as without a display.
    static std::unique_ptr<FormWindow> create(Form& form, const FormEnvironment& env, HWND owner);
    ~FormWindow() override;

    void show() override;
    void formChanged() override;
    void controlChanged(Control& control) override;
    std::intptr_t handle() const override { return reinterpret_cast<std::intptr_t>(hwnd()); }

    // For the message pump: Tab and Shift+Tab move the focus among a form's
    // children as in a dialog. True when msg was such a key and is done with.
    static bool handleTabKey(const MSG& msg);

private:
    FormWindow(Form& form, const FormEnvironment& env, HWND owner);
    HWND hwnd() const { return window_.get(); }
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    static FormWindow* fromWindow(HWND hwnd);
    LRESULT handleMessage(UINT msg, WPARAM wp, LPARAM lp);
    void paint();
    void centreOnScreen();
    void refreshCursor();
    // Tells the system why the session's end should wait, or that it need not.
    void showBusyReason();

    Form& form_;
    FormEnvironment env_;
    w32::IconHandle bigIcon_;
    w32::IconHandle smallIcon_;
    // Taken at WM_NCCREATE, so that the messages of the window's creation
    // find it; let go at WM_NCDESTROY.
    w32::WindowHandle window_;
    std::unique_ptr<ChildControls> children_;
    std::unique_ptr<ToolTips> tips_;
    w32::BitmapHandle buffer_;
    SIZE bufferSize_{};
    HWND lastFocus_ = nullptr;
    std::wstring shownReason_;
    bool everShown_ = false;
};

}  // namespace tk::win32
