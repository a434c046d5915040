#include <gtest/gtest.h>

#include <stdexcept>

#include "cleaner/file_helpers.h"
#include "support/fake_system.h"

namespace {

using cleaner::BrowseForFolder;
using cleaner::DeleteFolderTree;

struct FolderTree : ::testing::Test {
    fake::System sys;
    // The tree has a file at its top, a file one level down and an empty folder; daneben.txt lies
    // beside it to show that the removal stops at the named folder.
    void SetUp() override {
        sys.addFile(L"C:\\Spiel\\nx32on2\\data.pk3");
        sys.addFile(L"C:\\Spiel\\nx32on2\\maps\\a.bsp");
        sys.addFolder(L"C:\\Spiel\\nx32on2\\leer");
        sys.addFile(L"C:\\Spiel\\daneben.txt");
    }
};

TEST_F(FolderTree, RemovesTheWholeTreeAndNothingElse) {
    EXPECT_TRUE(DeleteFolderTree(sys, L"C:\\Spiel\\nx32on2"));
    EXPECT_FALSE(sys.exists(L"C:\\Spiel\\nx32on2"));
    // The fake lists paths in lower case, so the expected name is lower case too.
    EXPECT_EQ(sys.listing(L"C:\\Spiel"), std::vector<std::wstring>{L"c:\\spiel\\daneben.txt"});
    // A second time there is nothing to remove.
    sys.calls.clear();
    EXPECT_FALSE(DeleteFolderTree(sys, L"C:\\Spiel\\nx32on2"));
    // The false comes from the question whether the folder is there; the deletion itself is not
    // tried.
    EXPECT_EQ(sys.callCount("deleteFolder"), 0);
}

TEST_F(FolderTree, ReadOnlyFilesGoWithTheTree) {
    sys.readOnly.insert(sys.normalise(L"C:\\Spiel\\nx32on2\\maps\\a.bsp"));
    EXPECT_TRUE(DeleteFolderTree(sys, L"C:\\Spiel\\nx32on2"));
    EXPECT_FALSE(sys.exists(L"C:\\Spiel\\nx32on2"));
}

TEST_F(FolderTree, PathsThatNameNoFolderRemoveNothing) {
    for (const wchar_t* path : {L"C:\\Spiel\\fehlt", L"C:\\Spiel\\daneben.txt", L""}) {
        sys.calls.clear();
        EXPECT_FALSE(DeleteFolderTree(sys, path)) << path;
        EXPECT_EQ(sys.callCount("deleteFolder"), 0) << path;
    }
}

TEST_F(FolderTree, OneTrailingBackslashIsDropped) {
    // The literal ends in two backslashes. One is cut, so the folder is asked for with one left,
    // and only the first of the two texts below loses its whole ending.
    DeleteFolderTree(sys, L"C:\\Spiel\\nx32on2\\\\");
    EXPECT_EQ(sys.calls.at(1), L"folderExists C:\\Spiel\\nx32on2\\");
    sys.cwd = L"C:\\Spiel";
    sys.addFile(L"C:\\Spiel\\nx3chat\\data.pk3");
    sys.calls.clear();
    EXPECT_TRUE(DeleteFolderTree(sys, L"nx3chat\\"));
    EXPECT_EQ(sys.calls.at(1), L"folderExists nx3chat");
}

TEST_F(FolderTree, FailuresAreSwallowedAndGiveFalse) {
    struct Case {
        const char* failingOp;
        bool treeLeft;
    };
    const Case cases[] = {
        {"createFileSystemObject", true},  // no object: nothing happens at all
        {"deleteFolder", true},
    };
    for (const Case& c : cases) {
        // Each case gets a system of its own, so a failure injected for one cannot reach the next.
        fake::System s;
        s.addFile(L"C:\\Spiel\\nx32on2\\data.pk3");
        s.inject = [&](const std::string& op, const std::wstring&) -> std::optional<platform::Failure> {
            if (op == c.failingOp) return platform::failure(platform::failures::kPermissionDenied);
            return std::nullopt;
        };
        EXPECT_FALSE(DeleteFolderTree(s, L"C:\\Spiel\\nx32on2")) << c.failingOp;
        EXPECT_EQ(s.exists(L"C:\\Spiel\\nx32on2\\data.pk3"), c.treeLeft) << c.failingOp;
    }
}

TEST_F(FolderTree, AFailedFirstQuestionStillRemovesButGivesFalse) {
    int questions = 0;
    sys.inject = [&](const std::string& op, const std::wstring&) -> std::optional<platform::Failure> {
        // Only the first question fails; later ones are answered normally.
        if (op == "folderExists" && ++questions == 1) return platform::failure(platform::failures::kObjectError);
        return std::nullopt;
    };
    // False therefore does not mean that the folder is still there: here it is gone, and the
    // result reports the error on the way.
    EXPECT_FALSE(DeleteFolderTree(sys, L"C:\\Spiel\\nx32on2"));
    EXPECT_FALSE(sys.exists(L"C:\\Spiel\\nx32on2"));
}

TEST_F(FolderTree, APartlyRemovedTreeGivesFalseAndStaysPartlyRemoved) {
    // The locked set is filled with normalised paths, so a raw path has to go through normalise
    // first.
    sys.locked.insert(sys.normalise(L"C:\\Spiel\\nx32on2\\maps\\a.bsp"));
    EXPECT_FALSE(DeleteFolderTree(sys, L"C:\\Spiel\\nx32on2"));
    EXPECT_FALSE(sys.exists(L"C:\\Spiel\\nx32on2\\data.pk3"));
    EXPECT_TRUE(sys.exists(L"C:\\Spiel\\nx32on2\\maps\\a.bsp"));
}

TEST_F(FolderTree, AFailureOfAnyKindIsSwallowedAndTheStepsAfterItStillRun) {
    struct Case {
        const char* failingOp;
        int call;  // which call of it throws
        bool treeLeft;
    };
    const Case cases[] = {
        {"folderExists", 1, false},  // the removal and the second question follow
        {"deleteFolder", 1, true},   // the second question follows
        {"folderExists", 2, false},
    };
    for (const Case& c : cases) {
        fake::System s;
        s.addFile(L"C:\\Spiel\\nx32on2\\data.pk3");
        int calls = 0;
        s.inject = [&](const std::string& op, const std::wstring&) -> std::optional<platform::Failure> {
            if (op == c.failingOp && ++calls == c.call) throw std::runtime_error("not a platform failure");
            return std::nullopt;
        };
        bool result = true;
        EXPECT_NO_THROW(result = DeleteFolderTree(s, L"C:\\Spiel\\nx32on2")) << c.failingOp << c.call;
        EXPECT_FALSE(result) << c.failingOp << c.call;
        EXPECT_EQ(s.callCount("folderExists"), 2) << c.failingOp << c.call;
        EXPECT_EQ(s.exists(L"C:\\Spiel\\nx32on2"), c.treeLeft) << c.failingOp << c.call;
    }
}

TEST(FolderPicker, GivesTheChosenPathOrNothing) {
    struct Case {
        std::optional<std::wstring> picked;
        const wchar_t* expected;
        bool lookedUp;
    };
    const Case cases[] = {
        {L"C:\\Spiele\\Söldner", L"C:\\Spiele\\Söldner", true},
        {std::nullopt, L"", false},  // cancelled
        {L"", L"", true},            // an item without a file-system path
    };
    for (const Case& c : cases) {
        fake::System sys;
        sys.pickedFolder = c.picked;
        EXPECT_EQ(BrowseForFolder(sys, 4711, L"Soldier of Fortune 2 Ordner suchen"), c.expected);
        EXPECT_EQ(sys.pickerOwner, 4711);
        EXPECT_EQ(sys.pickerTitle, L"Soldier of Fortune 2 Ordner suchen");
        EXPECT_EQ(sys.calls.front(), L"SHBrowseForFolderA Soldier of Fortune 2 Ordner suchen 1");
        // A cancelled dialog gives no item list, so there is nothing to look up or free. An item
        // without a path still gives a list, which has to be freed although the result is empty.
        EXPECT_EQ(sys.callCount("SHGetPathFromIDListA"), c.lookedUp ? 1 : 0);
        EXPECT_EQ(sys.callCount("CoTaskMemFree"), c.lookedUp ? 1 : 0);
        if (c.lookedUp) {
            EXPECT_EQ(sys.recordedError, 23);  // left by CoTaskMemFree
        }
    }
}

}  // namespace
