#pragma once
// The windowed controls of a form as child windows: text boxes and push
// buttons. Package containers lie outside the client area and get none.
#include <windows.h>

#include <vector>

#include "toolkit/form.h"
#include "win32/owned_handle.h"

namespace tk::win32 {

class ChildControls {
public:
    // Creates the children in the model's order, front first.
    ChildControls(HWND parent, HINSTANCE instance, Form& form, HFONT font);

    // The child window of a control; nullptr for none.
    HWND windowOf(const Control& control) const;
    // Brings the child in line with its control: shown, enabled, text.
    void sync(const Control& control);

    // A notification from a child (WM_COMMAND). A click runs the control's
    // handler last, as that handler may close the form and so destroy this.
    void command(HWND child, WORD code);
    // WM_CTLCOLOREDIT and WM_CTLCOLORSTATIC: the text box's colours, or nullptr.
    HBRUSH colors(HWND child, HDC dc) const;

    // Keyboard focus in the controls' tab order, over shown and enabled ones.
    void focusFirst() const;
    // Moves the focus on from the window that has it; false when there is
    // nowhere to go.
    bool moveFocus(HWND from, bool backwards) const;
    // Whether the window is a shown and enabled child of ours.
    bool canFocus(HWND child) const;

private:
    struct Child {
        Control* control;
        HWND hwnd;  // destroyed with the parent
        w32::BrushHandle back;
    };
    const Child* find(HWND hwnd) const;
    std::vector<const Child*> tabOrder() const;

    HWND parent_;
    std::vector<Child> children_;
    // Set while this side writes a text box, so that its EN_CHANGE is no typing.
    bool writing_ = false;
};

}  // namespace tk::win32
