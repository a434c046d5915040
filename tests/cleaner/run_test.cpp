#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

#include "cleaner/removal_list.h"
#include "run_fixture.h"

namespace {

using testing_run::bytes;
using testing_run::RunFixture;

// Every listed name, as it stands in the removal list, with the three folders.
const std::vector<std::wstring> kAddOnFiles = {
    L"Quarnel Sof2 Webseite.url", L"quarnel.txt", L"base\\quarnelvoice.pk3", L"base\\mp\\quarnelconsole.pk3",
    L"base\\mp\\quarnelload.pk3", L"NX3.exe", L"nx3.ini", L"SoldierOfFortune2.url", L"nx32on2\\data.pk3",
    L"nx32on2\\maps\\x.bsp", L"nx3chat\\data.pk3", L"base\\skins_quarnel.pk3", L"base\\therest_quarnel.pk3",
    L"base\\update104.pk3", L"base\\nx3\\gore_quarnel.dll", L"base\\nx3\\more.cfg", L"base\\mp\\gore_quarnel.pk3",
    L"nx4basic.key", L"base\\update104_maps.pk3", L"base\\update104_nx4mv.pk3"};

// Names beside the listed ones that must stay.
const std::vector<std::wstring> kBystanders = {L"NX3.exe.bak", L"old_quarnel.txt", L"base\\quarnelvoice.pk3.old",
                                               L"nx3.ini2", L"base\\maps.pk3", L"base\\mp\\keep.pk3"};

struct Run : RunFixture, ::testing::Test {
    void layOutAddOn(const std::wstring& folder) {
        for (const auto& f : kAddOnFiles) sys.addFile(folder + L"\\" + f, bytes("add-on"));
        // Some of these begin or end like a listed name, such as "NX3.exe.bak" and
        // "old_quarnel.txt", so a removal by part of a name would show up.
        for (const auto& f : kBystanders) sys.addFile(folder + L"\\" + f, bytes("keep"));
    }
    // What the run removed, in order: file deletions and folder removals.
    std::vector<std::wstring> removals() const {
        std::vector<std::wstring> out;
        for (const auto& c : sys.calls) {
            // The entries keep the path as it was passed, so a relative deletion and one with the
            // full game folder stay distinguishable. Attempts that failed would be listed too.
            if (c.rfind(L"deleteFile ", 0) == 0 || c.rfind(L"deleteFolder ", 0) == 0) out.push_back(c);
        }
        return out;
    }
};

TEST_F(Run, AFailedCheckShowsThePromptAndTouchesNothing) {
    text1.setText(L"C:\\Leer");
    txtDebug.setText(L"voriges Protokoll");
    // The folder has add-on files but no markers, so there is something to lose if the run went on
    // after the failed check.
    layOutAddOn(L"C:\\Leer");
    const auto before = sys.listing();
    bool flashSeen = false;
    // The picture is shown only for a moment within the run and is hidden again when run()
    // returns, so it has to be looked at from inside, 50 ms after the start.
    toolkit.at(toolkit.clockNow.now + 50, [&] { flashSeen = Button_klick.visible() && window.enabled(); });
    run();
    EXPECT_TRUE(flashSeen);
    EXPECT_FALSE(Button_klick.visible());
    EXPECT_TRUE(text1.visible() && text1.enabled() && Label5.visible() && cmdSearchFolder.visible());
    EXPECT_EQ(text1.text(), L"Fehler, kein gültiger Soldier of Fortune 2 Ordner!");
    EXPECT_TRUE(window.enabled());
    EXPECT_FALSE(Timer1.enabled());
    EXPECT_EQ(window.pointer(), tk::Pointer::Normal);
    // The earlier log survives, as the run ends at the check.
    EXPECT_EQ(txtDebug.text(), L"voriges Protokoll");
    EXPECT_EQ(sys.listing(), before);

    // A second click tests the error text itself, and fails the same way.
    sys.calls.clear();
    run();
    EXPECT_EQ(sys.calls.front(), L"PathFileExistsA Fehler, kein gültiger Soldier of Fortune 2 Ordner!\\base\\update103.pk3");
    EXPECT_EQ(text1.text(), L"Fehler, kein gültiger Soldier of Fortune 2 Ordner!");
    EXPECT_EQ(sys.listing(), before);
}

TEST_F(Run, RemovesTheListInOrderInBothPlaces) {
    sys.addFolder(L"C:\\Andere");
    // With the current directory away from the game folder the two forms of a name mean different
    // files, so each deletion can be traced to its place.
    sys.cwd = L"C:\\Andere";
    layOutAddOn(L"C:\\Andere");
    layOutAddOn(L"C:\\Spiel");
    sys.addFile(L"C:\\Andere\\SoF2.exe", bytes("binary elsewhere"));
    run();

    const std::wstring g = L"C:\\Spiel\\";
    auto file = [](const std::wstring& p) { return L"deleteFile " + p; };
    auto folder = [](const std::wstring& p) { return L"deleteFolder " + p; };
    std::vector<std::wstring> expected;
    // An empty base stands for the relative form. The order is by group: first all names of the
    // group relative to the current directory, then the same names in the game folder, and only
    // then the next group.
    for (const std::wstring& base : {std::wstring(), g}) {
        for (const wchar_t* n : {L"Quarnel Sof2 Webseite.url", L"quarnel.txt", L"base\\quarnelvoice.pk3",
                                 L"base\\mp\\quarnelconsole.pk3", L"base\\mp\\quarnelload.pk3"})
            expected.push_back(file(base + n));
    }
    for (const std::wstring& base : {std::wstring(), g}) {
        expected.push_back(file(base + L"NX3.exe"));
        expected.push_back(file(base + L"nx3.ini"));
        expected.push_back(file(base + L"SoldierOfFortune2.url"));
        // A folder goes in one call with all it holds, so nx32on2\data.pk3 and nx32on2\maps\x.bsp
        // have no deletion of their own.
        expected.push_back(folder(base + L"nx32on2"));
        expected.push_back(folder(base + L"nx3chat"));
        expected.push_back(file(base + L"base\\skins_quarnel.pk3"));
        expected.push_back(file(base + L"base\\therest_quarnel.pk3"));
        expected.push_back(file(base + L"base\\update104.pk3"));
        expected.push_back(folder(base + L"base\\nx3"));
        expected.push_back(file(base + L"base\\mp\\gore_quarnel.pk3"));
    }
    // "base\update104.pk3" went in the group before and is not found again.
    for (const std::wstring& base : {std::wstring(), g}) {
        for (const wchar_t* n : {L"nx4basic.key", L"base\\update104_maps.pk3", L"base\\update104_nx4mv.pk3"})
            expected.push_back(file(base + n));
    }
    // The game's own binaries come after all add-on groups and have no relative form.
    for (const wchar_t* n : {L"cgamex86.dll", L"EaxMan.dll", L"ffx86.dll", L"gamex86.dll", L"IFC22.dll",
                             L"Menusx86.dll", L"snd_alx86.dll", L"snd_dsx86.dll", L"SoF2.exe", L"SoF2MP.exe"})
        expected.push_back(file(g + n));

    std::vector<std::wstring> got = removals();
    // The restore's deletions of its working files follow.
    ASSERT_GE(got.size(), expected.size());
    // Cutting the list to the expected length leaves the restore's deletions out of the
    // comparison. The size is asserted first because resize would fill up a list that is too short
    // with empty entries.
    got.resize(expected.size());
    EXPECT_EQ(got, expected);

    for (const std::wstring& place : {std::wstring(L"C:\\Andere\\"), g}) {
        for (const auto& f : kAddOnFiles) EXPECT_FALSE(sys.exists(place + f)) << place + f;
        for (const auto& f : kBystanders) EXPECT_EQ(sys.content(place + f), bytes("keep")) << place + f;
    }
    EXPECT_FALSE(sys.exists(L"C:\\Andere\\nx32on2"));
    EXPECT_FALSE(sys.exists(L"C:\\Spiel\\base\\nx3"));
    // The binaries of a folder that is not the game folder stay.
    EXPECT_EQ(sys.content(L"C:\\Andere\\SoF2.exe"), bytes("binary elsewhere"));
    EXPECT_TRUE(txtDebug.text().empty());
    // After a run without errors the height is 0; a logged failure leaves it at kLogHeight
    // instead.
    EXPECT_EQ(window.outerHeight(), 0);
}

TEST_F(Run, EntriesThatAreNotFilesAreLeftAlone) {
    sys.addFolder(L"C:\\Spiel\\NX3.exe");                  // a folder under a file's name
    sys.addFile(L"C:\\Spiel\\nx3chat\\other.pk3");         // a folder entry without its probe
    run();
    EXPECT_TRUE(sys.isFolder(L"C:\\Spiel\\NX3.exe"));
    EXPECT_TRUE(sys.isFile(L"C:\\Spiel\\nx3chat\\other.pk3"));
    // Passing over an entry is not an error and logs nothing.
    EXPECT_TRUE(txtDebug.text().empty());
}

TEST_F(Run, AFileThatCannotBeDeletedLogsOneLinePerAttempt) {
    sys.addFile(L"C:\\Spiel\\base\\update104.pk3");
    sys.locked.insert(sys.normalise(L"C:\\Spiel\\base\\update104.pk3"));
    bool animationStarted = false, hourglass = false;
    // The fake asks for a code during the run's system calls, so this function also serves to look
    // at the timer and the pointer while the run is under way; the pointer is back to normal at
    // the end. The 1234 is given only for the folder test of update104.pk3, the question before
    // its deletion, and so appears as the second number of the line.
    sys.errorCode = [&](const std::string& op, const std::wstring& path) -> std::int32_t {
        animationStarted = animationStarted || Timer1.enabled();
        hourglass = hourglass || window.pointer() == tk::Pointer::Hourglass;
        return op == "PathIsDirectoryA" && path.find(L"update104.pk3") != std::wstring::npos ? 1234 : 0;
    };
    run();
    // Relative and game-folder forms are one file here (the current
    // directory is the game folder): four attempts in groups 2 and 3.
    const std::wstring line = L"Fehler: 70 - 1234 - Zugriff verweigert";
    EXPECT_EQ(logLines(), (std::vector<std::wstring>{line, line, line, line}));
    // Each entry brings its own line break, the last one included.
    EXPECT_EQ(txtDebug.text().substr(txtDebug.text().size() - 2), L"\r\n");
    EXPECT_TRUE(sys.isFile(L"C:\\Spiel\\base\\update104.pk3"));
    EXPECT_EQ(window.outerHeight(), cleaner::kLogHeight);
    EXPECT_TRUE(animationStarted);
    EXPECT_TRUE(hourglass);
    EXPECT_EQ(window.pointer(), tk::Pointer::Normal);
    // A run that got past the check leaves the window disabled, while a failed check leaves it
    // enabled for another try.
    EXPECT_FALSE(window.enabled());
}

TEST_F(Run, AFailedTestRunsWhatItGuards) {
    // The existence test of "nx3.ini" fails: its deletion is tried anyway and
    // fails too, as there is no such file; the folder entry's folder goes.
    sys.addFile(L"C:\\Spiel\\nx32on2\\sonst.txt");
    sys.inject = [](const std::string& op, const std::wstring& path) -> std::optional<platform::Failure> {
        if (op != "PathFileExistsA") return std::nullopt;
        // Only the relative names fail. The game-folder forms are tested normally, find nothing
        // and add no lines.
        if (path == L"nx3.ini" || path == L"nx32on2\\data.pk3") return platform::failure(platform::failures::kObjectError);
        return std::nullopt;
    };
    run();
    const auto lines = logLines();
    // Two lines belong to nx3.ini, the failed test and the failed deletion. The folder entry adds
    // only the line of its test, because its deletion succeeds.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], L"Fehler: 440 - 3 - Automatisierungsfehler");
    EXPECT_EQ(lines[1], L"Fehler: 53 - 3 - Datei nicht gefunden");
    EXPECT_EQ(lines[2], L"Fehler: 440 - 3 - Automatisierungsfehler");
    EXPECT_FALSE(sys.exists(L"C:\\Spiel\\nx32on2"));
}

TEST_F(Run, EachFailureGrowsTheWindowAndPumpsOnce) {
    sys.addFile(L"C:\\Spiel\\quarnel.txt");
    sys.locked.insert(sys.normalise(L"C:\\Spiel\\quarnel.txt"));
    int pumpsAtFailure = -1;
    toolkit.onPump = [&] {
        // The first pump that finds text in the log comes after the first failure, and the window
        // must have grown by then. The check for a negative value keeps later pumps from
        // overwriting that number.
        if (!txtDebug.text().empty() && pumpsAtFailure < 0) {
            pumpsAtFailure = toolkit.pumps;
            EXPECT_EQ(window.outerHeight(), cleaner::kLogHeight);
        }
    };
    run();
    // The starting value of -1 would remain if no pump had run after the failure.
    EXPECT_GT(pumpsAtFailure, 0);
    EXPECT_EQ(logLines().size(), 2u);  // relative and game-folder attempts
}

TEST_F(Run, AFailureOfAnyKindIsLoggedAndTheRunGoesOn) {
    struct Case {
        const char* what;
        std::function<void()> raise;
        const wchar_t* line;
    };
    const Case cases[] = {
        {"out of memory", [] { throw std::bad_alloc(); }, L"Fehler: 7 - 3 - Nicht genügend Speicher"},
        {"a standard exception", [] { throw std::runtime_error("kaputt"); }, L"Fehler: 51 - 3 - Interner Fehler"},
        {"anything else", [] { throw 42; }, L"Fehler: 51 - 3 - Interner Fehler"},
    };
    for (const Case& c : cases) {
        RunFixture f;
        // Thrown from inside the start of each extractor run.
        f.sys.onStart = [&](const std::wstring&, const std::wstring&) { c.raise(); };
        EXPECT_NO_THROW(f.run()) << c.what;
        EXPECT_EQ(f.logLines(), (std::vector<std::wstring>{c.line, c.line})) << c.what;
        EXPECT_EQ(f.window.outerHeight(), cleaner::kLogHeight) << c.what;
        // The steps after the failed ones still ran.
        EXPECT_FALSE(f.sys.exists(L"C:\\Spiel\\DiDO.001")) << c.what;
        EXPECT_FALSE(f.sys.exists(L"C:\\Spiel\\DiDO.002")) << c.what;
        EXPECT_TRUE(f.Timer8.enabled()) << c.what;
        EXPECT_EQ(f.window.pointer(), tk::Pointer::Normal) << c.what;
    }
}

}  // namespace
