// Whole runs on real files under the real system services: the extractor and
// the archives come from this program's own resources, as in the product.
#include <windows.h>

#include <gtest/gtest.h>

#include "run_fixture.h"
#include "platform/win32/win32_system.h"
#include "disk.h"

namespace {

// Written into the game folder by SetUp and expected gone after a run. The entries under nx32on2,
// nx3chat and base\nx3 also create those folders, which must disappear as well.
const std::vector<std::wstring> kAddOn = {
    L"Quarnel Sof2 Webseite.url", L"quarnel.txt", L"base\\quarnelvoice.pk3", L"base\\mp\\quarnelconsole.pk3",
    L"base\\mp\\quarnelload.pk3", L"NX3.exe", L"nx3.ini", L"SoldierOfFortune2.url", L"nx32on2\\data.pk3",
    L"nx32on2\\maps\\a.bsp", L"nx3chat\\data.pk3", L"base\\skins_quarnel.pk3", L"base\\therest_quarnel.pk3",
    L"base\\update104.pk3", L"base\\nx3\\gore_quarnel.dll", L"base\\mp\\gore_quarnel.pk3", L"nx4basic.key",
    L"base\\update104_maps.pk3", L"base\\update104_nx4mv.pk3"};
// Names close to removed ones, such as NX3.exe.bak beside NX3.exe or alt_quarnel.txt beside
// quarnel.txt, so that a match that is too wide shows up.
const std::vector<std::wstring> kKept = {L"NX3.exe.bak", L"alt_quarnel.txt", L"base\\maps.pk3.old",
                                         L"base\\mp\\eigenes.pk3", L"readme.txt"};
const std::vector<std::wstring> kBinaries = {L"cgamex86.dll", L"EaxMan.dll",    L"ffx86.dll",     L"gamex86.dll",
                                             L"IFC22.dll",    L"Menusx86.dll", L"snd_alx86.dll", L"snd_dsx86.dll",
                                             L"SoF2MP.exe",   L"SoF2.exe"};

// Writes a file, making the folders above it first.
void put(const std::wstring& path, const std::string& content) {
    // The search starts at index 3 to pass over a root such as "C:\". For "C:\a\b\c.txt" it
    // creates "C:\a" and then "C:\a\b". The result is ignored because the folder often exists
    // already; a real failure shows when the file is written.
    for (std::size_t at = path.find(L'\\', 3); at != std::wstring::npos; at = path.find(L'\\', at + 1)) {
        CreateDirectoryW(path.substr(0, at).c_str(), nullptr);
    }
    try {
        disk::writeFile(path, content);
    } catch (...) {
        ADD_FAILURE() << "cannot write " << std::string(path.begin(), path.end()) << " error " << GetLastError();
        throw;
    }
}

// The game files that went into the archives, as the build left them.
std::wstring gameFilesFolder() {
    // Wine maps drive Z: to the Unix root by default, so "/build/x" becomes "Z:\build\x". The
    // macro must expand to a string literal, since it is joined to the one before it.
    std::wstring path = L"Z:" GAME_FILES_UNIX_PATH;
    for (auto& c : path) {
        if (c == L'/') c = L'\\';
    }
    return path;
}

// Each test calls run and then checks the disk and the window's controls. root must be declared
// before game and elsewhere, which are built from it, and startDir is taken before a run can
// change the current directory.
struct RealRun : ::testing::Test, testing_run::RunWindow {
    platform::Win32System sys;
    disk::TempFolder root;
    std::wstring game = root / L"Spiel";
    std::wstring elsewhere = root / L"Anderswo";
    std::wstring startDir = disk::currentDirectory();

    void SetUp() override {
        OLE1.flag = false;
        disk::makeFolder(game);
        disk::makeFolder(elsewhere);
        // Marker names are joined without a separator, unlike the lists below, so each has to
        // bring its own leading backslash.
        for (const wchar_t* m : cleaner::kMarkerFiles) put(game + m, "marker");
        for (const auto& f : kAddOn) put(game + L"\\" + f, "add-on");
        // The same files go into both folders, so a deletion that resolves a relative name against
        // the wrong folder is noticed.
        for (const auto& f : kKept) {
            put(game + L"\\" + f, "kept");
            put(elsewhere + L"\\" + f, "kept");
        }
        text1.setText(game);
    }
    // Runs before root is destroyed: Windows does not remove a folder that is a process's current
    // directory.
    void TearDown() override { SetCurrentDirectoryW(startDir.c_str()); }

    void run(const std::wstring& from, bool prompt) {
        SetCurrentDirectoryW(from.c_str());
        text1.setVisible(prompt);
        cleaner::CleanGameFolder(controls, sys, 1);
    }
    void expectCleanAndRestored() {
        for (const auto& f : kAddOn) EXPECT_FALSE(disk::exists(game + L"\\" + f)) << f;
        for (const wchar_t* folder : {L"nx32on2", L"nx3chat", L"base\\nx3"}) {
            EXPECT_FALSE(disk::exists(game + L"\\" + folder)) << folder;
        }
        for (const auto& f : kKept) {
            EXPECT_EQ(disk::readFile(game + L"\\" + f), "kept") << f;
            EXPECT_EQ(disk::readFile(elsewhere + L"\\" + f), "kept") << f;
        }
        for (const auto& b : kBinaries) {
            EXPECT_EQ(disk::readFile(game + L"\\" + b), disk::readFile(gameFilesFolder() + L"\\" + b)) << b;
        }
        // The working files must be gone from the game folder, from the other folder a run may
        // start in, and from the folder of the test program.
        for (const std::wstring& place : {game, elsewhere, sys.exeFolder()}) {
            for (const wchar_t* w : {L"DiDO.exe", L"DiDO.001", L"DiDO.002", L"Programm.Code"}) {
                EXPECT_FALSE(disk::exists(place + L"\\" + w)) << place << L"\\" << w;
            }
        }
        EXPECT_TRUE(Timer8.enabled());
        EXPECT_EQ(window.pointer(), tk::Pointer::Normal);
    }
};

TEST_F(RealRun, WithoutThePromptFromTheGameFolder) {
    run(game, false);
    expectCleanAndRestored();
    EXPECT_EQ(txtDebug.text(), L"");
    // Without a logged line the height stays 0; the test with a held file expects kLogHeight
    // instead.
    EXPECT_EQ(window.outerHeight(), 0);
}

TEST_F(RealRun, WithThePromptFromAnotherFolder) {
    run(elsewhere, true);
    expectCleanAndRestored();
    EXPECT_EQ(txtDebug.text(), L"");
    // The game folder is the current directory from then on.
    EXPECT_EQ(_wcsicmp(disk::currentDirectory().c_str(), game.c_str()), 0);
}

TEST_F(RealRun, AFileHeldOpenLogsItsLineAndTheRunGoesOn) {
    const std::wstring held = game + L"\\nx3.ini";
    // Sharing allows reading but not deletion, so deleting nx3.ini fails for as long as this
    // handle is open. It therefore stays open until the run has returned.
    HANDLE h = CreateFileW(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    run(game, false);
    CloseHandle(h);
    // Relative and game-folder forms name the same file here: two attempts.
    const auto lines = logLines();
    ASSERT_EQ(lines.size(), 2u) << txtDebug.text();
    for (const auto& line : lines) {
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        EXPECT_EQ(line.rfind(L"Fehler: 70 - ", 0), 0u) << line;
        // The expected ending has 21 characters: 3 for " - ", 7 for "Zugriff", 1 space and 10 for
        // "verweigert".
        EXPECT_EQ(line.substr(line.size() - 21), L" - Zugriff verweigert") << line;
    }
    EXPECT_EQ(window.outerHeight(), cleaner::kLogHeight);
    EXPECT_TRUE(disk::isFile(held));
    EXPECT_EQ(disk::readFile(game + L"\\SoF2.exe"), disk::readFile(gameFilesFolder() + L"\\SoF2.exe"));
}

TEST_F(RealRun, ALinkInsideARemovedFolderLeavesItsTargetAlone) {
    if (!disk::underWine()) GTEST_SKIP() << "needs a Unix link";
    const std::wstring target = root / L"Daneben";
    put(target + L"\\wertvoll.txt", "precious");
    // The link lies inside nx32on2, which the run deletes, and points to a folder beside the game
    // folder. A deletion that followed it would take wertvoll.txt along.
    ASSERT_TRUE(disk::runUnix({"/bin/ln", "-s", disk::unixPath(target), disk::unixPath(game + L"\\nx32on2\\link")}));
    run(game, false);
    EXPECT_EQ(disk::readFile(target + L"\\wertvoll.txt"), "precious");
    // The folder goes around the link, which Wine cannot remove as a link.
    EXPECT_FALSE(disk::exists(game + L"\\nx32on2\\data.pk3"));
    EXPECT_FALSE(disk::exists(game + L"\\nx32on2\\maps"));
    // The rest of the run went on as usual.
    EXPECT_FALSE(disk::exists(game + L"\\nx3chat"));
    EXPECT_EQ(disk::readFile(game + L"\\SoF2.exe"), disk::readFile(gameFilesFolder() + L"\\SoF2.exe"));
}

}  // namespace
