#pragma once
// The three windows over the fake toolkit and the fake disk.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cleaner/game_folder.h"
#include "support/fake_system.h"
#include "support/fake_toolkit.h"
#include "windows/control_lookup.h"
#include "windows/program_windows.h"

namespace testing_windows {

// Points of the main window's client area, in twips.
struct Point {
    int x, y;
};
constexpr Point kFace{2500, 1000};
constexpr Point kCross{5200, 4000};
constexpr Point kRightStrip{6500, 1000};

inline const std::wstring kDefaultFolder = windows::kDefaultGameFolder;

// Gives every open form a handle of its own, as native windows would.
class Host : public tk::FormHost {
public:
    explicit Host(std::intptr_t handle) : handle_(handle) {}
    void show() override {}
    void formChanged() override {}
    void controlChanged(tk::Control&) override {}
    std::intptr_t handle() const override { return handle_; }

private:
    std::intptr_t handle_;
};

class Toolkit : public fake::Toolkit {
public:
    std::unique_ptr<tk::FormHost> createHost(tk::Form&) override { return std::make_unique<Host>(++handles_); }

private:
    std::intptr_t handles_ = 0x100;
};

inline platform::Bytes bytes(const std::string& s) { return platform::Bytes(s.begin(), s.end()); }

// A change seen at a pump: when, and what.
struct Seen {
    std::int64_t at;
    std::wstring what;
};

struct ProgramWorld {
    Toolkit toolkit;
    fake::System sys;
    windows::Program program{toolkit, sys};
    windows::Programm_Start& splash = program.splash;
    windows::Austilger& main = program.mainWindow;
    windows::info& notice = program.notice;

    ProgramWorld() {
        // Early in the day the clock's single-precision times are fine-grained.
        toolkit.clockNow.setTimeOfDay(1000.0);
        sys.addFolder(L"C:\\Programm");
        sys.addFolder(L"C:\\Spiel");
    }

    std::int64_t now() const { return toolkit.clockNow.now; }

    void layOutGameFolder(const std::wstring& folder = kDefaultFolder) {
        for (const wchar_t* m : cleaner::kMarkerFiles) sys.addFile(folder + m, bytes("marker"));
    }

    // What a whole run needs: the game at the default folder, the extractor
    // and the packages.
    void layOutRun() {
        layOutGameFolder();
        sys.cwd = kDefaultFolder;
        sys.addResource(L"CUSTOM", 106, bytes("extractor"));
        sys.addResource(L"PACKAGE", 301, bytes("package library"));
        sys.addResource(L"PACKAGE", 302, bytes("package executables"));
        sys.addResource(L"PACKAGE", 303, bytes("package text"));
    }

    // The main window as the splash leaves it, with the prompt when the
    // default folder holds no game. The load's calls are forgotten.
    void showMain() {
        main.show();
        sys.calls.clear();
    }

    tk::Control& control(const wchar_t* name, int index = -1) {
        return windows::controlOf<tk::Control>(main, name, index);
    }

    // The shown ones among the five pictures, front to back.
    std::wstring shownPictures() const {
        std::wstring out;
        for (const tk::Picture* p : {&main.Button_klick, &main.Hintergrund, &main.to_hell, &main.hintergrund2,
                                     &main.to_head}) {
            if (p->visible()) out += (out.empty() ? L"" : L" ") + p->name();
        }
        return out;
    }

    // The run's working files (the extractor and its archives) anywhere on the disk.
    std::vector<std::wstring> workingFiles() const {
        std::vector<std::wstring> found;
        for (const std::wstring& path : sys.listing()) {
            const std::wstring name = path.substr(path.find_last_of(L'\\') + 1);
            if (name == L"dido.exe" || name == L"dido.001" || name == L"dido.002") found.push_back(path);
        }
        return found;
    }

    bool promptShown() const {
        return main.text1.visible() && main.Label5.visible() && main.cmdSearchFolder.visible();
    }

    // Calls f at every pump and keeps what it returns whenever that changes.
    std::vector<Seen>& watch(std::function<std::wstring()> f) {
        toolkit.onPump = [this, f] {
            std::wstring what = f();
            if (seen.empty() || seen.back().what != what) seen.push_back({now(), std::move(what)});
        };
        return seen;
    }
    std::vector<Seen> seen;
};

}  // namespace testing_windows
