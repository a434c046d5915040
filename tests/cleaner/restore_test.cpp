#include <gtest/gtest.h>

#include "run_fixture.h"

namespace {

using testing_run::bytes;
using testing_run::fresh;
using testing_run::kExecutableFiles;
using testing_run::kLibraryFiles;
using testing_run::RunFixture;

struct Restore : RunFixture, ::testing::Test {
    void SetUp() override {
        sys.addFolder(L"C:\\Andere");
        // The binaries start out as "old", so files that were merely left in place cannot pass for
        // restored ones.
        for (const auto& f : kLibraryFiles) sys.addFile(L"C:\\Spiel\\" + f, bytes("old"));
        for (const auto& f : kExecutableFiles) sys.addFile(L"C:\\Spiel\\" + f, bytes("old"));
    }
    std::vector<std::wstring> workingFilesLeft() const {
        std::vector<std::wstring> left;
        for (const auto& p : sys.listing()) {
            const std::wstring name = p.substr(p.rfind(L'\\') + 1);
            // The listing is in lower case, hence the lower-case prefix, which covers the
            // extractor and both archives.
            if (name.rfind(L"dido.", 0) == 0) left.push_back(p);
        }
        return left;
    }
    bool restored(const std::wstring& folder, const std::vector<std::wstring>& names) const {
        for (const auto& f : names) {
            if (sys.content(folder + L"\\" + f) != fresh(f)) return false;
        }
        return true;
    }
    std::vector<std::int32_t> logNumbers() const {
        std::vector<std::int32_t> out;
        // A line starts with "Fehler: ", which is 8 characters long, and stoi stops at the blank
        // after the number: "Fehler: 70 - 13 - ..." gives 70.
        for (const auto& l : logLines()) out.push_back(std::stoi(l.substr(8)));
        return out;
    }
};

TEST_F(Restore, EveryModeRestoresIntoTheGameFolderAndLeavesNoWorkingFile) {
    struct Case {
        const char* what;
        bool prompt;
        const wchar_t* cwd;
        const wchar_t* exeDir;
        const wchar_t* extractor;
    };
    // The visible prompt decides where the extractor is started from: the game folder when text1
    // is shown, the program's folder when it is not. The current directory at the start makes no
    // difference to that.
    const Case cases[] = {
        {"prompt, started from the program's folder", true, L"C:\\Programm", L"C:\\Programm", L"C:\\Spiel\\DiDO.exe"},
        {"prompt, started from elsewhere", true, L"C:\\Andere", L"C:\\Programm", L"C:\\Spiel\\DiDO.exe"},
        {"prompt, program in the game folder", true, L"C:\\Spiel", L"C:\\Spiel", L"C:\\Spiel\\DiDO.exe"},
        {"no prompt, started from the game folder", false, L"C:\\Spiel", L"C:\\Programm", L"C:\\Programm\\DiDO.exe"},
        {"no prompt, started from elsewhere", false, L"C:\\Andere", L"C:\\Programm", L"C:\\Programm\\DiDO.exe"},
    };
    for (const Case& c : cases) {
        RunFixture f;
        f.sys.addFolder(L"C:\\Andere");
        f.sys.cwd = c.cwd;
        f.sys.exeDir = c.exeDir;
        f.text1.setVisible(c.prompt);
        f.run();
        SCOPED_TRACE(c.what);
        for (const auto& name : kLibraryFiles) EXPECT_EQ(f.sys.content(L"C:\\Spiel\\" + name), fresh(name)) << name;
        for (const auto& name : kExecutableFiles) EXPECT_EQ(f.sys.content(L"C:\\Spiel\\" + name), fresh(name)) << name;
        // Files unpacked before the change into the game folder would turn up here.
        EXPECT_FALSE(f.sys.exists(L"C:\\Andere\\cgamex86.dll"));
        for (const auto& p : f.sys.listing()) EXPECT_EQ(p.find(L"dido."), std::wstring::npos) << p;
        EXPECT_EQ(f.sys.cwd, L"c:\\spiel");
        EXPECT_EQ(f.txtDebug.text(), L"");
        // A started entry reads program, command line and current directory, parted by bars. The
        // first archive holds the libraries, the second the executables, and both runs take place
        // in the game folder.
        EXPECT_EQ(f.sys.started, (std::vector<std::wstring>{
                                     std::wstring(c.extractor) + L"|DiDO -o -x DiDO.001|c:\\spiel",
                                     std::wstring(c.extractor) + L"|DiDO -o -x DiDO.002|c:\\spiel",
                                 }));
        EXPECT_TRUE(f.Timer8.enabled());
        EXPECT_EQ(f.window.pointer(), tk::Pointer::Normal);
        // The extractor is first written to the program's folder, even in the cases that start it
        // from the game folder.
        EXPECT_EQ(f.callsOf("openBinaryForWrite").front(), std::wstring(c.exeDir) + L"\\DiDO.exe");
    }
}

TEST_F(Restore, ARelativeGameFolderIsRestoredToo) {
    sys.cwd = L"C:\\";
    text1.setText(L"Spiel");
    text1.setVisible(true);
    run();
    EXPECT_TRUE(restored(L"C:\\Spiel", kLibraryFiles));
    EXPECT_TRUE(restored(L"C:\\Spiel", kExecutableFiles));
    EXPECT_TRUE(workingFilesLeft().empty());
    // From inside the game folder, "Spiel\DiDO.002" and "Spiel/" name a folder
    // that is not there: the second archive's move and directory change fail.
    EXPECT_EQ(logNumbers(), (std::vector<std::int32_t>{76, 76}));
}

TEST_F(Restore, TheTextDropFollowsTheFlag) {
    for (bool flag : {false, true}) {
        RunFixture f;
        f.OLE1.flag = flag;
        f.run();
        EXPECT_EQ(f.sys.isFile(L"C:\\Spiel\\Programm.Code"), flag);
        if (flag) {
            // The flag belongs to OLE1, but the text written is package 303, the number that OLE3
            // carries.
            EXPECT_EQ(f.sys.content(L"C:\\Spiel\\Programm.Code"), bytes("package text"));
        }
        EXPECT_EQ(f.txtDebug.text(), L"");
    }
}

TEST_F(Restore, AnExtractorThatCannotStartLogsEachRunAndStillCleansUp) {
    sys.inject = [](const std::string& op, const std::wstring&) -> std::optional<platform::Failure> {
        if (op == "startHidden") return platform::failure(platform::failures::kFileNotFound);
        return std::nullopt;
    };
    run();
    EXPECT_EQ(logNumbers(), (std::vector<std::int32_t>{53, 53}));
    EXPECT_TRUE(workingFilesLeft().empty());
    // The run deletes the old binaries before it restores, so without an extractor the library is
    // missing rather than old.
    EXPECT_FALSE(sys.exists(L"C:\\Spiel\\cgamex86.dll"));
    EXPECT_TRUE(Timer8.enabled());
    EXPECT_EQ(callsOf("OpenProcess").size(), 0u);  // the wait is skipped
}

TEST_F(Restore, AWorkingFileThatCannotBeCreatedFailsStepByStep) {
    sys.inject = [this](const std::string& op, const std::wstring& path) -> std::optional<platform::Failure> {
        if (op == "openBinaryForWrite" && sys.normalise(path) == L"c:\\spiel\\dido.001") {
            return platform::failure(platform::failures::kPathFileAccess);
        }
        return std::nullopt;
    };
    run();
    // The current directory is the game folder, so there is nowhere else to
    // write it: open, save, close and move fail, the extractor finds no
    // archive, and the deletion fails.
    EXPECT_EQ(logNumbers(), (std::vector<std::int32_t>{75, 52, 52, 53, 321, 53}));
    EXPECT_FALSE(sys.exists(L"C:\\Spiel\\cgamex86.dll"));
    EXPECT_TRUE(restored(L"C:\\Spiel", kExecutableFiles));
    EXPECT_TRUE(workingFilesLeft().empty());
}

TEST_F(Restore, AWorkingFileWhosePlaceRefusesGoesStraightIntoTheGameFolder) {
    struct Case {
        const char* what;
        bool prompt;
        const wchar_t* cwd;
        std::vector<std::wstring> refusing;  // folders where nothing can be written
        const wchar_t* extractor;
    };
    const Case cases[] = {
        {"program on a CD, no prompt", false, L"C:\\Spiel", {L"c:\\programm"}, L"C:\\Spiel\\DiDO.exe"},
        {"program on a CD and started there, prompt", true, L"C:\\Programm", {L"c:\\programm"},
         L"C:\\Spiel\\DiDO.exe"},
        {"program on a CD and started there, no prompt", false, L"C:\\Programm", {L"c:\\programm"},
         L"C:\\Spiel\\DiDO.exe"},
        {"a CD as the working directory, prompt", true, L"C:\\Andere", {L"c:\\andere"}, L"C:\\Spiel\\DiDO.exe"},
        {"a CD as the working directory, no prompt", false, L"C:\\Andere", {L"c:\\andere"},
         L"C:\\Programm\\DiDO.exe"},
        {"both on CDs, prompt", true, L"C:\\Andere", {L"c:\\programm", L"c:\\andere"}, L"C:\\Spiel\\DiDO.exe"},
    };
    for (const Case& c : cases) {
        RunFixture f;
        f.sys.addFolder(L"C:\\Andere");
        f.sys.cwd = c.cwd;
        f.text1.setVisible(c.prompt);
        f.sys.inject = [&](const std::string& op, const std::wstring& path) -> std::optional<platform::Failure> {
            const std::wstring p = f.sys.normalise(path);
            for (const auto& folder : c.refusing) {
                if (op == "openBinaryForWrite" && p.rfind(folder + L"\\", 0) == 0) {
                    return platform::failure(platform::failures::kPathFileAccess);
                }
            }
            return std::nullopt;
        };
        f.run();
        SCOPED_TRACE(c.what);
        EXPECT_EQ(f.txtDebug.text(), L"");
        for (const auto& name : kLibraryFiles) EXPECT_EQ(f.sys.content(L"C:\\Spiel\\" + name), fresh(name)) << name;
        for (const auto& name : kExecutableFiles) EXPECT_EQ(f.sys.content(L"C:\\Spiel\\" + name), fresh(name)) << name;
        for (const auto& p : f.sys.listing()) EXPECT_EQ(p.find(L"dido."), std::wstring::npos) << p;
        ASSERT_EQ(f.sys.started.size(), 2u);
        EXPECT_EQ(f.sys.started[0], std::wstring(c.extractor) + L"|DiDO -o -x DiDO.001|c:\\spiel");
        EXPECT_EQ(f.sys.started[1], std::wstring(c.extractor) + L"|DiDO -o -x DiDO.002|c:\\spiel");
    }
}

TEST_F(Restore, WorkingFilesLeftByAnEarlierRunAreReplaced) {
    for (bool prompt : {true, false}) {
        RunFixture f;
        f.sys.addFolder(L"C:\\Andere");
        f.sys.cwd = L"C:\\Andere";
        f.text1.setVisible(prompt);
        // A run cut short: half an archive and an extractor in the game folder.
        f.sys.addFile(L"C:\\Spiel\\DiDO.001", bytes("package lib"));
        f.sys.addFile(L"C:\\Spiel\\DiDO.002", bytes("package exec"));
        f.sys.addFile(L"C:\\Spiel\\DiDO.exe", bytes("an old extractor"));
        f.run();
        EXPECT_EQ(f.txtDebug.text(), L"") << prompt;
        for (const auto& name : kLibraryFiles) EXPECT_EQ(f.sys.content(L"C:\\Spiel\\" + name), fresh(name)) << name;
        for (const auto& name : kExecutableFiles) EXPECT_EQ(f.sys.content(L"C:\\Spiel\\" + name), fresh(name)) << name;
        // Without the prompt the extractor is not moved, so an old one in the
        // game folder is not its business.
        for (const auto& p : f.sys.listing()) {
            if (!prompt && p == L"c:\\spiel\\dido.exe") continue;
            EXPECT_EQ(p.find(L"dido."), std::wstring::npos) << p << " " << prompt;
        }
    }
}

TEST_F(Restore, AnExtractorThatEndsWithAnErrorIsLoggedAndTheRunGoesOn) {
    struct Case {
        std::uint32_t exitCode;
        const wchar_t* line;  // nullptr: nothing logged
    };
    const Case cases[] = {
        {0, nullptr},
        {1, nullptr},  // the warning about the bytes ahead of the archive
        {50, L"Fehler: 61 - 13 - Datenträger voll"},
        {5, L"Fehler: 7 - 13 - Nicht genügend Speicher"},
        {9, L"Fehler: 321 - 13 - Ungültiges Dateiformat"},
        {3, L"Fehler: 321 - 13 - Ungültiges Dateiformat"},
    };
    for (const Case& c : cases) {
        RunFixture f;
        f.sys.exitCodeOf = [&](const std::wstring&, const std::wstring&) { return c.exitCode; };
        f.run();
        const std::vector<std::wstring> expected =
            c.line ? std::vector<std::wstring>{c.line, c.line} : std::vector<std::wstring>{};
        EXPECT_EQ(f.logLines(), expected) << c.exitCode;
        EXPECT_EQ(f.sys.started.size(), 2u) << c.exitCode;
        for (const auto& p : f.sys.listing()) EXPECT_EQ(p.find(L"dido."), std::wstring::npos) << p;
        EXPECT_TRUE(f.Timer8.enabled()) << c.exitCode;
        EXPECT_EQ(f.window.pointer(), tk::Pointer::Normal) << c.exitCode;
    }
}

TEST_F(Restore, AFailureAfterAWaitShowsTheCodeOfItsCloseHandle) {
    sys.inject = [](const std::string& op, const std::wstring& path) -> std::optional<platform::Failure> {
        if (op == "deleteFile" && path == L"DiDO.001") return platform::failure(platform::failures::kPermissionDenied);
        return std::nullopt;
    };
    run();
    // The first number is the error of the failed deletion, the second the code recorded by the
    // last system call that left one, here the CloseHandle at the end of the wait.
    EXPECT_EQ(logLines(), std::vector<std::wstring>{L"Fehler: 70 - 13 - Zugriff verweigert"});
    EXPECT_TRUE(restored(L"C:\\Spiel", kLibraryFiles));
}

TEST_F(Restore, AnExtractorStillHeldForAMomentIsDeletedAllTheSame) {
    struct Case {
        int refusals;
        std::vector<std::int32_t> logged;
        bool left;
    };
    // With 3 refusals the tries 1 to 3 fail and the fourth succeeds, and nothing is logged. The
    // 100000 only has to be larger than the number of tries a run makes before it gives up.
    const Case cases[] = {
        {3, {}, false},        // released after a few tries
        {100000, {70}, true},  // held for good: one line, and it stays
    };
    for (const Case& c : cases) {
        RunFixture f;
        int refused = 0;
        f.sys.inject = [&](const std::string& op, const std::wstring& path) -> std::optional<platform::Failure> {
            // The counter stands last in the condition, so only deletions of the extractor in the
            // program's folder are counted.
            if (op == "deleteFile" && path == L"C:\\Programm\\DiDO.exe" && refused++ < c.refusals) {
                return platform::failure(platform::failures::kPermissionDenied);
            }
            return std::nullopt;
        };
        f.run();
        std::vector<std::int32_t> numbers;
        for (const auto& l : f.logLines()) numbers.push_back(std::stoi(l.substr(8)));
        EXPECT_EQ(numbers, c.logged) << c.refusals;
        EXPECT_EQ(f.sys.isFile(L"C:\\Programm\\DiDO.exe"), c.left) << c.refusals;
        EXPECT_TRUE(f.Timer8.enabled());
    }
}

TEST_F(Restore, TheWaitPollsWithAPumpEachTurn) {
    sys.busyPolls = 5;
    run();
    EXPECT_EQ(callsOf("GetExitCodeProcess").size(), 12u);  // 5 busy + 1 ended, twice
    // One process handle is opened for each archive, and each is closed again.
    EXPECT_EQ(callsOf("OpenProcess").size(), 2u);
    EXPECT_EQ(callsOf("CloseHandle").size(), 2u);
}

}  // namespace
