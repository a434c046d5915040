#pragma once
// The clean-and-restore run: the Click handler of the cross zones.
#include "platform/system.h"
#include "toolkit/control.h"
#include "toolkit/form.h"
#include "toolkit/timer.h"

namespace cleaner {

// What a run works with on the main window.
struct RunControls {
    tk::Form& window;
    tk::Picture& Button_klick;
    tk::TextBox& text1;
    tk::Label& Label5;
    tk::Button& cmdSearchFolder;
    tk::TextBox& txtDebug;
    tk::Timer& Timer1;
    tk::Timer& Timer8;
    tk::PackageBox& OLE1;
    tk::PackageBox& OLE2;
    tk::PackageBox& OLE3;
};

// The outer height in twips that shows the error log.
constexpr int kLogHeight = 7455;
constexpr const wchar_t* kNoGameFolderText = L"Fehler, kein gültiger Soldier of Fortune 2 Ordner!";

// Runs once per click; index is the clicked member, which does not matter.
void CleanGameFolder(RunControls& controls, platform::System& sys, int index);

}  // namespace cleaner
