#pragma once
// A main window with just the controls a run works with, a fake disk holding
// a game folder, and a fake extractor that unpacks the archives it is given.
#include <string>
#include <vector>

#include "cleaner/clean_game_folder.h"
#include "cleaner/game_folder.h"
#include "support/fake_system.h"
#include "support/fake_toolkit.h"

namespace testing_run {

// These two lists are both what the fake extractor writes and what the tests look for, so a name
// changed here changes both sides.
inline const std::vector<std::wstring> kLibraryFiles = {L"cgamex86.dll", L"EaxMan.dll",   L"ffx86.dll",
                                                        L"gamex86.dll",  L"IFC22.dll",    L"Menusx86.dll",
                                                        L"snd_alx86.dll", L"snd_dsx86.dll"};
inline const std::vector<std::wstring> kExecutableFiles = {L"SoF2MP.exe", L"SoF2.exe"};

inline platform::Bytes bytes(const std::string& s) { return platform::Bytes(s.begin(), s.end()); }
// The name is part of the content, "fresh SoF2.exe" for example, so files written under each
// other's names are noticed. Copying wide characters to narrow ones is enough because the names
// are plain ASCII.
inline platform::Bytes fresh(const std::wstring& name) {
    return bytes("fresh " + std::string(name.begin(), name.end()));
}

// The main window's controls that a run works with, on a toolkit without windows.
struct RunWindow {
    // The order of the members matters: the window is built on the toolkit, the controls on the
    // window, and the RunControls at the end from all of them.
    fake::Toolkit toolkit;
    tk::Form window{toolkit, tk::FormStyle{L"main", 7545, 5370}};
    tk::TextBox& txtDebug = window.add<tk::TextBox>(L"txtDebug", tk::Rect{0, 5760, 7560, 1815}, true, L"",
                                                    tk::TextBoxStyle{});
    tk::Button& cmdSearchFolder = window.add<tk::Button>(L"cmdSearchFolder", tk::Rect{960, 5040, 975, 285}, false,
                                                         L"Suchen...");
    // This text is the folder a run checks and cleans; tests choose another one through setText.
    tk::TextBox& text1 = window.add<tk::TextBox>(L"text1", tk::Rect{1920, 5040, 4695, 285}, false,
                                                 L"C:\\Spiel", tk::TextBoxStyle{});
    tk::PackageBox& OLE3 = window.add<tk::PackageBox>(L"OLE3", tk::Rect{7680, 1800, 855, 855}, 303);
    tk::PackageBox& OLE2 = window.add<tk::PackageBox>(L"OLE2", tk::Rect{7680, 960, 855, 855}, 302);
    tk::PackageBox& OLE1 = window.add<tk::PackageBox>(L"OLE1", tk::Rect{7680, 120, 855, 855}, 301);
    tk::Label& Label5 = window.add<tk::Label>(L"Label5", -1, tk::Rect{960, 4800, 5655, 255}, false, tk::LabelStyle{});
    tk::Picture& Button_klick = window.add<tk::Picture>(L"Button_klick", tk::Rect{0, 0, 7560, 5400}, false, 202, false);
    tk::Timer& Timer1 = window.addTimer(L"Timer1", 350);
    tk::Timer& Timer8 = window.addTimer(L"Timer8", 1000);
    cleaner::RunControls controls{window, Button_klick, text1, Label5, cmdSearchFolder, txtDebug,
                                  Timer1, Timer8,       OLE1,  OLE2,   OLE3};

    // Each pump moves the fake clock on by 5 ms, which lets the run's timed waits come to an end.
    RunWindow() { toolkit.pumpStepMs = 5; }

    // The lines of the error log.
    std::vector<std::wstring> logLines() const {
        std::vector<std::wstring> lines;
        const std::wstring& t = txtDebug.text();
        // A closing line break adds no empty line, and a last line without one is kept: "a\r\nb"
        // and "a\r\nb\r\n" both give two lines.
        for (std::size_t at = 0; at < t.size();) {
            const std::size_t end = t.find(L"\r\n", at);
            lines.push_back(t.substr(at, end - at));
            at = end == std::wstring::npos ? t.size() : end + 2;
        }
        return lines;
    }
};

struct RunFixture : RunWindow {
    fake::System sys;

    RunFixture() {
        sys.addFolder(L"C:\\Programm");
        sys.addFolder(L"C:\\Spiel");
        layOutGameFolder(L"C:\\Spiel");
        sys.addResource(L"CUSTOM", 106, bytes("extractor"));
        sys.addResource(L"PACKAGE", 301, bytes("package library"));
        sys.addResource(L"PACKAGE", 302, bytes("package executables"));
        sys.addResource(L"PACKAGE", 303, bytes("package text"));
        // The extractor unpacks the archive named last on its command line
        // into its current directory, when the file holds that archive, and
        // ends with the warning about the bytes ahead of it; without an
        // archive it ends with "no zipfile".
        sys.onStart = [this](const std::wstring& commandLine, const std::wstring& cwd) {
            for (const auto& f : archiveIn(commandLine, cwd)) sys.addFile(cwd + L"\\" + f, fresh(f));
        };
        sys.exitCodeOf = [this](const std::wstring& commandLine, const std::wstring& cwd) -> std::uint32_t {
            return archiveIn(commandLine, cwd).empty() ? 9 : 1;
        };
    }

    std::vector<std::wstring> archiveIn(const std::wstring& commandLine, const std::wstring& cwd) const {
        const std::wstring archive = commandLine.substr(commandLine.rfind(L' ') + 1);
        const platform::Bytes content = sys.content(cwd + L"\\" + archive);
        if (content == bytes("package library")) return kLibraryFiles;
        if (content == bytes("package executables")) return kExecutableFiles;
        return {};
    }

    void layOutGameFolder(const std::wstring& folder) {
        for (const wchar_t* m : cleaner::kMarkerFiles) sys.addFile(folder + m, bytes("marker"));
    }

    void run() { cleaner::CleanGameFolder(controls, sys, 0); }

    // The calls of one operation, paths only.
    std::vector<std::wstring> callsOf(const std::string& op) const {
        // The blank ends the operation's name, so a longer name with the same beginning does not
        // match, and it is cut off together with the name.
        const std::wstring w = std::wstring(op.begin(), op.end()) + L" ";
        std::vector<std::wstring> out;
        for (const auto& c : sys.calls) {
            if (c.compare(0, w.size(), w) == 0) out.push_back(c.substr(w.size()));
        }
        return out;
    }
};

}  // namespace testing_run
