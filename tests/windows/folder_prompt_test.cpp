/*
 * Checks when the main window asks for the game folder and how the search button fills the text
 * box. Loading tests the default folder and shows the prompt only if the game is not there. A
 * click on the button takes the picker's answer, tests that folder and leaves either its path or
 * an error text in the box.
 */
#include <gtest/gtest.h>

#include <optional>

#include "program_fixture.h"

namespace {

using testing_windows::kDefaultFolder;
using testing_windows::ProgramWorld;

const std::wstring kEnterFolder = L"Soldier of Fortune 2 Verzeichnis hier eingeben oder suchen!";
const std::wstring kNoGameFolder = L"Fehler, kein gültiger Soldier of Fortune 2 Ordner!";

TEST(FolderPrompt, LoadShowsThePromptOnlyWithoutTheGameAtTheDefaultFolder) {
    struct Case {
        bool gameAtDefault;
        bool prompt;
        std::wstring text;
    };
    for (const Case& c : {Case{true, false, kDefaultFolder}, Case{false, true, kEnterFolder}}) {
        ProgramWorld w;
        if (c.gameAtDefault) w.layOutGameFolder();
        w.main.show();
        // The load starts with this file whether or not the game is there, so both cases expect
        // the same first call.
        EXPECT_EQ(w.sys.calls.front(), L"PathFileExistsA " + kDefaultFolder + L"\\base\\update103.pk3");
        EXPECT_EQ(w.promptShown(), c.prompt);
        EXPECT_EQ(w.main.text1.visible(), c.prompt);
        EXPECT_TRUE(w.main.text1.enabled());
        EXPECT_EQ(w.main.text1.text(), c.text);
    }
}

TEST(FolderPrompt, SearchButtonPutsThePickedFolderInTheBox) {
    const std::wstring game = L"D:\\Spiele\\SoF2";
    const std::wstring other = L"D:\\Leer";
    struct Case {
        std::vector<std::optional<std::wstring>> picks;  // nothing: cancelled
        std::wstring text;
        // A cancelled pick leaves this empty, so the last path tested is just "\sof2.exe".
        std::wstring lastFolderTested;
    };
    const Case cases[] = {
        {{game}, game, game},
        {{other}, kNoGameFolder, other},
        {{std::nullopt}, kNoGameFolder, L""},  // the emptied box is tested as it stands
        {{std::nullopt, game}, game, game},    // a second try replaces the error text
    };
    for (const Case& c : cases) {
        ProgramWorld w;
        // The game lies outside the default folder, so the prompt still comes up.
        w.layOutGameFolder(game);
        w.sys.addFolder(other);
        w.showMain();
        ASSERT_TRUE(w.promptShown());
        for (const auto& pick : c.picks) {
            w.sys.pickedFolder = pick;
            // Cleared before each click, so the counts below cover the last pick alone, even in
            // the case with two.
            w.sys.calls.clear();
            w.main.cmdSearchFolder.onClick(-1);
        }
        EXPECT_EQ(w.main.text1.text(), c.text);
        EXPECT_EQ(w.sys.pickerOwner, w.main.handle());
        // Two zero handles would also compare equal, so the owner must be shown to be a real one.
        EXPECT_NE(w.sys.pickerOwner, 0);
        EXPECT_EQ(w.sys.pickerTitle, L"Soldier of Fortune 2 Ordner suchen");
        // The count is 20 for the empty folder as well: a missing file does not cut the test
        // short.
        EXPECT_EQ(w.sys.callCount("PathFileExistsA"), 20);
        EXPECT_EQ(w.sys.calls.back(), L"PathIsDirectoryA " + c.lastFolderTested + L"\\sof2.exe");
        // The prompt stays, and so does the box's tool tip.
        EXPECT_TRUE(w.promptShown());
        EXPECT_TRUE(w.main.text1.enabled());
        EXPECT_EQ(w.main.text1.style().toolTip, kDefaultFolder);
    }
}

}  // namespace
