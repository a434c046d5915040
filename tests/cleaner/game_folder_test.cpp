#include <gtest/gtest.h>

#include "cleaner/file_helpers.h"
#include "cleaner/game_folder.h"
#include "support/fake_system.h"

namespace {

using cleaner::FileExists;
using cleaner::IsGameFolder;
using cleaner::kMarkerFiles;

struct GameFolder : ::testing::Test {
    fake::System sys;
    void SetUp() override {
        // The markers begin with a backslash, so the folder is put in front without a separator.
        for (const wchar_t* m : kMarkerFiles) sys.addFile(std::wstring(L"C:\\Spiel") + m);
    }
};

TEST_F(GameFolder, AllMarkersAsFilesMakeAGameFolder) {
    EXPECT_TRUE(IsGameFolder(sys, L"C:\\Spiel"));
    // Names on disk match whatever their case, and extra files do not matter.
    sys.addFile(L"C:\\Spiel\\base\\extra.pk3");
    EXPECT_TRUE(IsGameFolder(sys, L"c:\\SPIEL"));
}

TEST_F(GameFolder, EachMarkerMissingOrAFolderFails) {
    for (const wchar_t* m : kMarkerFiles) {
        const std::wstring path = std::wstring(L"C:\\Spiel") + m;
        sys.remove(path);
        EXPECT_FALSE(IsGameFolder(sys, L"C:\\Spiel")) << "missing " << path;
        // A folder under the marker's name passes the existence test and is caught only by the
        // second one. Afterwards the file is put back, so that each turn has just one wrong
        // marker.
        sys.addFolder(path);
        EXPECT_FALSE(IsGameFolder(sys, L"C:\\Spiel")) << "folder " << path;
        sys.remove(path);
        sys.addFile(path);
    }
}

TEST_F(GameFolder, EveryMarkerIsTestedInOrderWithBothTests) {
    sys.calls.clear();
    EXPECT_FALSE(IsGameFolder(sys, L"C:\\Leer"));
    // The search does not stop at the first missing marker: 20 markers with two questions each
    // make 40 calls, marker i at 2i and 2i + 1.
    ASSERT_EQ(sys.calls.size(), 40u);
    for (std::size_t i = 0; i < kMarkerFiles.size(); ++i) {
        const std::wstring path = std::wstring(L"C:\\Leer") + kMarkerFiles[i];
        EXPECT_EQ(sys.calls[2 * i], L"PathFileExistsA " + path);
        EXPECT_EQ(sys.calls[2 * i + 1], L"PathIsDirectoryA " + path);
    }
}

TEST_F(GameFolder, TheFolderTextIsUsedAsItStands) {
    // Not trimmed: the paths carry the blank and the doubled backslash.
    sys.calls.clear();
    IsGameFolder(sys, L"C:\\Spiel\\ ");
    EXPECT_EQ(sys.calls.front(), L"PathFileExistsA C:\\Spiel\\ \\base\\update103.pk3");
    sys.calls.clear();
    IsGameFolder(sys, L"");
    EXPECT_EQ(sys.calls.back(), L"PathIsDirectoryA \\sof2.exe");
}

TEST_F(GameFolder, TheRecordedCodeIsTheLastFolderTests) {
    sys.errorCode = [](const std::string& op, const std::wstring& path) {
        // The code tells the calls apart: PathFileExistsA has 15 letters and PathIsDirectoryA 16,
        // so for "C:\Spiel\sof2.exe" with its 17 characters the last folder test gives 16017.
        return static_cast<std::int32_t>(op.size() * 1000 + path.size());
    };
    for (const wchar_t* folder : {L"C:\\Spiel", L"C:\\Leer"}) {
        IsGameFolder(sys, folder);
        const std::wstring last = std::wstring(folder) + L"\\sof2.exe";
        EXPECT_EQ(sys.recordedError, static_cast<std::int32_t>(16 * 1000 + last.size())) << folder;
    }
}

TEST_F(GameFolder, FileExistsIsTrueOnlyForFiles) {
    sys.cwd = L"C:\\Spiel";
    EXPECT_TRUE(FileExists(sys, L"C:\\Spiel\\sof2.exe"));
    EXPECT_TRUE(FileExists(sys, L"base\\maps.pk3"));  // relative to the current directory
    EXPECT_FALSE(FileExists(sys, L"C:\\Spiel\\base"));
    EXPECT_FALSE(FileExists(sys, L"C:\\Spiel\\nichts.txt"));
}

}  // namespace
