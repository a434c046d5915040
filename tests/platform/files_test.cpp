/*
 * Runs the file operations of platform::Win32System against real files and checks both their
 * results and what they leave on disk. Each test in the Files fixture works in a fresh folder with
 * its own system object. The operations report a refusal by throwing platform::Failure, which
 * failureOf turns into a number that can be compared, with 0 for success. The disk helpers lay out
 * the files and inspect them afterwards, so an operation is not judged by its own report alone.
 * FileLinks extends the fixture with a linked file and skips its tests where no Unix link can be
 * made.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "disk.h"
#include "platform/win32/win32_system.h"

namespace {

using platform::Failure;

// The failure number an operation throws, or 0 when it succeeds.
int failureOf(const std::function<void()>& operation) {
    // Only Failure is caught. An exception of another type passes through and GoogleTest fails the
    // test, so it cannot be mistaken for a refusal.
    try {
        operation();
    } catch (const Failure& f) {
        return f.number;
    }
    return 0;
}

struct Files : ::testing::Test {
    // Members are destroyed in reverse order, so the system object goes first and the folder is
    // removed last.
    disk::TempFolder dir;
    platform::Win32System sys;
};

TEST_F(Files, DeleteRemovesOneNamedFileAndRefusesEverythingElse) {
    struct Case {
        const char* what;
        const wchar_t* name;
        // Puts in place whatever the case needs at target. The wildcard case ignores target and
        // writes w.txt, a file its pattern would match.
        std::function<void(const std::wstring& target)> setUp;
        // A set, because some refusals may carry one of several numbers: the held file may give 70
        // or 75.
        std::set<int> allowed;  // 0: deleted
    };
    // Declared outside the table because a setUp lambda fills it by reference and the loop below
    // closes it.
    HANDLE held = INVALID_HANDLE_VALUE;
    const Case cases[] = {
        {"plain file", L"a", [](const std::wstring& t) { disk::writeFile(t, "x"); }, {0}},
        {"missing file", L"b", [](const std::wstring&) {}, {53}},
        {"folder", L"c", [](const std::wstring& t) { disk::makeFolder(t); }, {53}},
        {"read-only file", L"d",
         [](const std::wstring& t) {
             disk::writeFile(t, "x");
             disk::setReadOnly(t);
         },
         {75}},
        {"file held open without delete sharing", L"e",
         [&](const std::wstring& t) {
             disk::writeFile(t, "x");
             // FILE_SHARE_DELETE is left out on purpose: while this handle is open, Windows
             // refuses to open the file for deletion.
             held = ::CreateFileW(t.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  0, nullptr);
             ASSERT_NE(held, INVALID_HANDLE_VALUE);
         },
         {70, 75}},
        {"name with a wildcard", L"*.txt", [&](const std::wstring&) { disk::writeFile(dir / L"w.txt", "x"); },
         {53, 75, 76}},
    };
    for (const Case& c : cases) {
        const std::wstring target = dir / c.name;
        c.setUp(target);
        // Taken before the call, so a refusal can be checked as "nothing changed": the folder must
        // still be there, and the missing file must still be missing.
        const bool existed = disk::exists(target);
        const int got = failureOf([&] { sys.deleteFile(target); });
        EXPECT_TRUE(c.allowed.count(got)) << c.what << ": " << got;
        if (got == 0) {
            EXPECT_FALSE(disk::exists(target)) << c.what;
        } else {
            EXPECT_EQ(disk::exists(target), existed) << c.what << ": touched although refused";
        }
        // Closed before the next case and before the fixture removes its folder, which an open
        // handle could prevent. The reset below keeps later rounds from closing the same handle
        // twice.
        if (held != INVALID_HANDLE_VALUE) ::CloseHandle(held);
        held = INVALID_HANDLE_VALUE;
    }
    // Written by the last case, whose target was "*.txt". It has to outlive the loop whichever of
    // the allowed numbers came back.
    EXPECT_TRUE(disk::isFile(dir / L"w.txt")) << "a wildcard matched a file";
}

TEST_F(Files, DeleteTakesAFileByItsShortOrDifferentlyCasedName) {
    disk::makeFolder(dir / L"Soldier of Fortune2");
    struct Case {
        const char* what;
        const wchar_t* name;
        // Gives another spelling of the path of a file that exists. The deletion uses that
        // spelling, while the check afterwards uses the original one.
        std::function<std::wstring(const std::wstring& file)> pathOf;
    };
    const Case cases[] = {
        {"short name", L"update104_maps.pk3",
         [](const std::wstring& file) {
             wchar_t shortPath[MAX_PATH + 1];
             // On success the length excludes the terminating zero; if the buffer is too small, it
             // is the size needed including it. A result above MAX_PATH therefore means that
             // nothing usable was written.
             const DWORD length = ::GetShortPathNameW(file.c_str(), shortPath, MAX_PATH + 1);
             EXPECT_TRUE(length > 0 && length <= MAX_PATH);
             const std::wstring path(shortPath, length);
             // A volume that keeps no short names returns the long path. The test then fails here
             // instead of passing without having tried a short name.
             EXPECT_NE(path, file) << "no short name";
             return path;
         }},
        {"other case", L"Update104_Nx4mv.pk3",
         [&](const std::wstring&) { return dir / L"SOLDIER OF FORTUNE2\\update104_NX4MV.PK3"; }},
    };
    for (const Case& c : cases) {
        const std::wstring file = dir / L"Soldier of Fortune2\\" + c.name;
        // The file has to exist before pathOf runs, since GetShortPathNameW looks the path up on
        // disk.
        disk::writeFile(file, "x");
        EXPECT_EQ(failureOf([&] { sys.deleteFile(c.pathOf(file)); }), 0) << c.what;
        EXPECT_FALSE(disk::exists(file)) << c.what;
    }
}

// Under Wine a deletion goes through a Unix link into its target. The links
// are made the Unix way: Wine's CreateSymbolicLinkW reports success and makes
// nothing.
struct FileLinks : Files {
    // dir belongs to the base class and is already constructed when these initializers run.
    std::wstring game = dir / L"game";
    std::wstring shared = dir / L"shared";

    void SetUp() override {
        disk::makeFolder(game);
        disk::makeFolder(game + L"\\base");
        disk::makeFolder(shared);
        disk::writeFile(shared + L"\\pack.pk3", "shared pack");
        // A skip in SetUp also keeps the test body from running, so the tests below can rely on
        // the link being there.
        if (!disk::unixLink(shared + L"\\pack.pk3", game + L"\\base\\update104.pk3")) {
            GTEST_SKIP() << "no Unix links here";
        }
    }
};

TEST_F(FileLinks, ALinkedFileIsRefusedAndNeitherLinkNorTargetIsTouched) {
    const std::wstring before = disk::currentDirectory();
    ASSERT_TRUE(::SetCurrentDirectoryW(game.c_str()));
    // The second path has no root and resolves only because game was made the current directory
    // above.
    for (const std::wstring& path : {game + L"\\base\\update104.pk3", std::wstring(L"base\\update104.pk3")}) {
        const std::string what(path.begin(), path.end());
        EXPECT_EQ(failureOf([&] { sys.deleteFile(path); }), 75) << what;
        EXPECT_TRUE(disk::isUnixLink(game + L"\\base\\update104.pk3")) << what;
        // ASSERT rather than EXPECT, because readFile throws when the file is gone.
        ASSERT_TRUE(disk::isFile(shared + L"\\pack.pk3")) << what << ": the target is gone";
        EXPECT_EQ(disk::readFile(shared + L"\\pack.pk3"), "shared pack") << what;
    }
    ::SetCurrentDirectoryW(before.c_str());
}

TEST_F(FileLinks, ThroughLinkedFoldersTheNamedFileGoesAndOnlyIt) {
    disk::makeFolder(shared + L"\\maps");
    disk::writeFile(shared + L"\\maps\\a.pk3", "a");
    disk::writeFile(shared + L"\\maps\\b.pk3", "b");
    // With both links in place, "linked game\base\mp\b.pk3" leads through game to
    // shared\maps\b.pk3. A link on the way is followed; only one at the end of the path is
    // refused, as the test above shows.
    ASSERT_TRUE(disk::unixLink(shared + L"\\maps", game + L"\\base\\mp"));
    ASSERT_TRUE(disk::unixLink(game, dir / L"linked game"));
    // A folder link at the end of the way, then one further up as well.
    EXPECT_EQ(failureOf([&] { sys.deleteFile(game + L"\\base\\mp\\a.pk3"); }), 0);
    EXPECT_FALSE(disk::exists(shared + L"\\maps\\a.pk3"));
    EXPECT_EQ(disk::readFile(shared + L"\\maps\\b.pk3"), "b");
    EXPECT_EQ(failureOf([&] { sys.deleteFile(dir / L"linked game\\base\\mp\\b.pk3"); }), 0);
    EXPECT_FALSE(disk::exists(shared + L"\\maps\\b.pk3"));
    // The folder and both links must remain: only the last name in the path may be deleted.
    EXPECT_TRUE(disk::isFolder(shared + L"\\maps"));
    EXPECT_TRUE(disk::isUnixLink(game + L"\\base\\mp"));
    EXPECT_TRUE(disk::isUnixLink(dir / L"linked game"));
    EXPECT_EQ(disk::readFile(shared + L"\\pack.pk3"), "shared pack");
}

TEST_F(Files, RenameOntoItsOwnPathLeavesTheFile) {
    const std::wstring file = dir / L"DiDO.exe";
    disk::writeFile(file, "extractor");
    const int got = failureOf([&] { sys.renameFile(file, file); });
    ::testing::Test::RecordProperty("renameOntoItselfFailure", got);
    // Success and 58 are both accepted. What matters is the content: clearing the target first
    // would destroy the source, as they are the same file.
    EXPECT_TRUE(got == 0 || got == 58) << got;
    EXPECT_EQ(disk::readFile(file), "extractor");
}

TEST_F(Files, RenameMovesIntoAnotherFolderAndReplacesAFileOfThatName) {
    disk::makeFolder(dir / L"game");
    disk::writeFile(dir / L"DiDO.001", "archive");
    sys.renameFile(dir / L"DiDO.001", dir / L"game\\DiDO.001");
    EXPECT_FALSE(disk::exists(dir / L"DiDO.001"));
    EXPECT_EQ(disk::readFile(dir / L"game\\DiDO.001"), "archive");

    // As a working file left half-written by a run cut short is.
    disk::writeFile(dir / L"fresh", "the whole fresh archive");
    // The target still holds "archive" from the first move, so this rename has to replace an
    // existing file.
    sys.renameFile(dir / L"fresh", dir / L"game\\DiDO.001");
    EXPECT_FALSE(disk::exists(dir / L"fresh"));
    EXPECT_EQ(disk::readFile(dir / L"game\\DiDO.001"), "the whole fresh archive");

    // A folder of that name is never replaced.
    disk::makeFolder(dir / L"game\\DiDO.002");
    disk::writeFile(dir / L"other", "other");
    EXPECT_EQ(failureOf([&] { sys.renameFile(dir / L"other", dir / L"game\\DiDO.002"); }), 75);
    // A refused rename must leave its source in place.
    EXPECT_EQ(disk::readFile(dir / L"other"), "other");
    EXPECT_EQ(failureOf([&] { sys.renameFile(dir / L"missing", dir / L"x"); }), 53);
}

TEST_F(Files, NumberedFileWritesItsBytesInOrderAndEmptiesAnOldFile) {
    const std::wstring file = dir / L"DiDO.002";
    disk::writeFile(file, "an older and much longer content");
    // Nothing is open yet, so the lowest free number is 1.
    const int number = sys.freeFile();
    EXPECT_EQ(number, 1);
    sys.openBinaryForWrite(file, number);
    sys.writeBytes(number, {'P', 'K', 0});
    // An empty write is allowed and adds nothing, so the file ends up with 3 + 0 + 2 = 5 bytes.
    sys.writeBytes(number, {});
    sys.writeBytes(number, {0xFF, '\n'});
    sys.closeFile(number);
    // The length 5 is given because the string would otherwise end at the zero byte. The
    // comparison also shows that "\n" was not expanded to two bytes and that nothing of the longer
    // old content remains.
    EXPECT_EQ(disk::readFile(file), std::string("PK\0\xFF\n", 5));
}

TEST_F(Files, FileNumbersAreCheckedAndTheLowestFreeOneIsHandedOut) {
    // Numbers may be opened without asking freeFile first. With 1 and 3 taken, 2 is the lowest
    // free one.
    sys.openBinaryForWrite(dir / L"a", 1);
    sys.openBinaryForWrite(dir / L"b", 3);
    EXPECT_EQ(sys.freeFile(), 2);
    EXPECT_EQ(failureOf([&] { sys.openBinaryForWrite(dir / L"c", 3); }), 55);
    // The number is checked before the file is touched, so the refused open creates nothing.
    EXPECT_FALSE(disk::exists(dir / L"c"));
    EXPECT_EQ(failureOf([&] { sys.writeBytes(2, {1}); }), 52);
    EXPECT_EQ(failureOf([&] { sys.closeFile(2); }), 52);
    // 0 and 512 are outside the accepted range and are refused before any file is made.
    EXPECT_EQ(failureOf([&] { sys.openBinaryForWrite(dir / L"d", 0); }), 52);
    EXPECT_EQ(failureOf([&] { sys.openBinaryForWrite(dir / L"d", 512); }), 52);
    sys.closeFile(1);
    EXPECT_EQ(sys.freeFile(), 1);
    // A closed number counts as not open, so a second close fails just as closing the unopened 2
    // did.
    EXPECT_EQ(failureOf([&] { sys.closeFile(1); }), 52);
    sys.closeFile(3);
}

TEST_F(Files, OpeningWhereNoFileCanBeMadeFails) {
    EXPECT_EQ(failureOf([&] { sys.openBinaryForWrite(dir / L"missing\\DiDO.001", 1); }), 76);
    disk::makeFolder(dir / L"folder");
    EXPECT_EQ(failureOf([&] { sys.openBinaryForWrite(dir / L"folder", 1); }), 75);
    disk::writeFile(dir / L"locked", "x");
    disk::setReadOnly(dir / L"locked");
    EXPECT_EQ(failureOf([&] { sys.openBinaryForWrite(dir / L"locked", 1); }), 75);
    // The open must fail before it empties the file.
    EXPECT_EQ(disk::readFile(dir / L"locked"), "x");
    EXPECT_EQ(sys.freeFile(), 1) << "a failed open holds its number";
}

TEST_F(Files, NamesWithoutAFolderFollowTheCurrentDirectory) {
    // The current directory belongs to the whole process. It is put back at the end, for later
    // tests and because Windows will not remove a folder that is a process's current directory.
    const std::wstring before = disk::currentDirectory();
    disk::makeFolder(dir / L"game");
    EXPECT_EQ(failureOf([&] { sys.changeDirectory(dir / L"nothing/"); }), 76);
    disk::writeFile(dir / L"file", "");
    EXPECT_EQ(failureOf([&] { sys.changeDirectory(dir / L"file"); }), 76);
    // Neither failed change may have moved the current directory.
    EXPECT_EQ(disk::currentDirectory(), before);

    // The game folder path followed by "/", as the restore forms it.
    sys.changeDirectory(dir / L"game/");
    sys.openBinaryForWrite(L"DiDO.002", 1);
    sys.closeFile(1);
    sys.renameFile(L"DiDO.002", L"DiDO.001");
    ::SetCurrentDirectoryW(before.c_str());
    EXPECT_TRUE(disk::isFile(dir / L"game\\DiDO.001"));
    EXPECT_FALSE(disk::exists(dir / L"game\\DiDO.002"));
}

TEST_F(Files, ExeFolderIsTheProgramsFolderWithoutTrailingBackslash) {
    wchar_t self[MAX_PATH + 1];
    // The call fills self while the constructor's arguments are evaluated, so the string copies a
    // finished buffer of the returned length.
    const std::wstring selfPath(self, ::GetModuleFileNameW(nullptr, self, MAX_PATH + 1));
    const std::wstring folder = sys.exeFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), L'\\');
    // Joining the folder and the file name again must give the full path: for C:\t\a.exe the
    // folder has to be exactly C:\t.
    EXPECT_EQ(folder + L"\\" + selfPath.substr(selfPath.find_last_of(L'\\') + 1), selfPath);
}

TEST_F(Files, ResourcesAreReadWholeByIdOrName) {
    // The zero byte in the middle shows that the length comes from the resource and not from a
    // terminator.
    EXPECT_EQ(sys.loadResource(L"CUSTOM", 106), (platform::Bytes{0x4D, 0x5A, 0x90, 0x00, 0x03, 0x00}));
    EXPECT_EQ(sys.loadResource(L"WAVE", L"SELECT"), (platform::Bytes{'R', 'I', 'F', 'F'}));
    // An unknown id, an unknown name and an unknown type all end in the same number.
    EXPECT_EQ(failureOf([&] { sys.loadResource(L"CUSTOM", 107); }), 326);
    EXPECT_EQ(failureOf([&] { sys.loadResource(L"WAVE", L"OTHER"); }), 326);
    EXPECT_EQ(failureOf([&] { sys.loadResource(L"NOTYPE", 106); }), 326);
}

TEST(AnsiText, ConvertsInTheSystemCodePage) {
    platform::Win32System sys;
    // Embedded NULs survive: the picker's buffer is converted whole.
    const std::string withNul("C:\\Spiel\0   ", 12);
    EXPECT_EQ(sys.toAnsi(sys.fromAnsi(withNul)), withNul);
    EXPECT_EQ(sys.toAnsi(L""), "");
    // The bytes expected below hold only in code page 1252; the checks above do not depend on it.
    if (::GetACP() != 1252) GTEST_SKIP() << "code page " << ::GetACP();
    // The literal is split because "e" is a hex digit and would otherwise be read as part of the
    // escape \xDF.
    EXPECT_EQ(sys.toAnsi(L"Grüße"), "Gr\xFC\xDF" "e");
    EXPECT_EQ(sys.fromAnsi("H\xD6LLE"), L"HÖLLE");
    // A character that the code page lacks becomes "?" and the conversion does not fail.
    EXPECT_EQ(sys.toAnsi(L"a\u4E2Db"), "a?b");
}

}  // namespace
