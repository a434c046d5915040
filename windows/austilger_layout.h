#pragma once
// The controls of the main window, laid out from its tables.
#include "toolkit/control.h"
#include "toolkit/form.h"
#include "toolkit/timer.h"
#include "windows/control_array.h"

namespace windows {

struct AustilgerControls {
    // Windows of their own, front to back.
    tk::TextBox& txtDebug;
    tk::Button& cmdSearchFolder;
    tk::TextBox& text1;
    tk::PackageBox& OLE3;
    tk::PackageBox& OLE2;
    tk::PackageBox& OLE1;

    // The hot zones.
    ControlArray<tk::Label> button;
    ControlArray<tk::Label> button2;
    ControlArray<tk::Label> das_boese;

    // The title words, the prompt's caption and the log's caption.
    tk::Label& Label1;
    tk::Label& Label2;
    tk::Label& Label3;
    tk::Label& Label4;
    tk::Label& Label5;
    tk::Label& Label6;

    tk::Picture& Button_klick;
    tk::Picture& Hintergrund;
    tk::Picture& to_hell;
    tk::Picture& hintergrund2;
    tk::Picture& to_head;

    // The title animation, then the hand-over.
    tk::Timer& Timer1;
    tk::Timer& Timer2;
    tk::Timer& Timer3;
    tk::Timer& Timer4;
    tk::Timer& Timer5;
    tk::Timer& Timer6;
    tk::Timer& Timer7;
    tk::Timer& Timer8;
    tk::Timer& Timer9;
};

// Adds every control and timer of the main window to form, in its
// front-to-back order, in the states it starts with.
AustilgerControls LayOutAustilger(tk::Form& form);

extern const tk::FormStyle kAustilgerStyle;
extern const wchar_t* const kDefaultGameFolder;

}  // namespace windows
