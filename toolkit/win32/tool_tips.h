#pragma once
// One tool tip window per form: a tool for each shown control with a tip,
// the label's rectangle on the form or the text box's own window.
#include <windows.h>
#include <commctrl.h>

#include "toolkit/form.h"
#include "toolkit/win32/child_controls.h"
#include "win32/owned_handle.h"

namespace tk::win32 {

class ToolTips {
public:
    ToolTips(HWND form, HINSTANCE instance, const Form& model, const ChildControls& children);
    // Adds or drops the control's tool as it is shown or hidden.
    void sync(const Control& control);
    HWND window() const { return tip_.get(); }

private:
    bool fillTool(const Control& control, TTTOOLINFOW& tool) const;
    HWND form_;
    const Form& model_;
    const ChildControls& children_;
    w32::WindowHandle tip_;
};

}  // namespace tk::win32
