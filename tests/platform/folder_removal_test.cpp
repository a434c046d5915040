/*
 * Checks that the FileSystemObject from Win32System removes exactly the named folder tree and
 * nothing beside it or behind a link. FolderRemoval builds the tree together with neighbours of
 * similar name and a link target, and expectOutsideIntact verifies those after a removal.
 * UnixLinks adds links made by a Unix program under Wine, while the last test uses the system's
 * own symbolic links and junctions. Where a link is involved under Wine, the removal may succeed
 * or fail, so those tests pin down only what must be gone and what must survive.
 */
#include <windows.h>
#include <winioctl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "disk.h"
#include "platform/win32/win32_system.h"

namespace {

int failureOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const platform::Failure& f) {
        return f.number;
    }
    return 0;
}

// A tree "nx32on2" to remove, and beside it what must survive the removal.
struct FolderRemoval : ::testing::Test {
    disk::TempFolder dir;
    platform::Win32System sys;
    // Created from sys, so it is declared after it and destroyed before it.
    std::unique_ptr<platform::FileSystemObject> fso = sys.createFileSystemObject();
    std::wstring tree = dir / L"nx32on2";

    void SetUp() override {
        disk::makeFolder(tree);
        disk::makeFolder(tree + L"\\base");
        disk::makeFolder(tree + L"\\base\\deep");
        disk::writeFile(tree + L"\\nx.dll", "nx");
        disk::writeFile(tree + L"\\base\\deep\\nx.pk3", "pk3");
        // Outside the tree, with names that begin like the tree's.
        disk::makeFolder(dir / L"nx32on22");
        disk::writeFile(dir / L"nx32on22\\keep.txt", "keep");
        disk::writeFile(dir / L"nx32on2.txt", "keep");
        // The links in the tests below lead here. If a removal followed one, keep.txt would be
        // lost.
        disk::makeFolder(dir / L"target");
        disk::writeFile(dir / L"target\\keep.txt", "keep");
    }

    void expectOutsideIntact() {
        for (const wchar_t* name : {L"nx32on22\\keep.txt", L"nx32on2.txt", L"target\\keep.txt"}) {
            const std::wstring path = dir / name;
            EXPECT_TRUE(disk::isFile(path)) << "gone: " << std::string(path.begin(), path.end());
            // readFile throws for a missing file, which would end the loop before the remaining
            // names were checked.
            if (disk::isFile(path)) {
                EXPECT_EQ(disk::readFile(path), "keep");
            }
        }
    }

    // Runs the removal where a link may stand: either the tree is gone, or the
    // removal failed; nothing outside may be touched either way.
    void removeWithLinkInside() {
        const int got = failureOf([&] { fso->deleteFolder(tree, true); });
        // Both outcomes pass, so the number is recorded in the test report to show which one
        // occurred.
        RecordProperty("failure", got);
        if (got == 0) {
            EXPECT_FALSE(disk::exists(tree));
        } else {
            // Whatever is no link went all the same.
            EXPECT_FALSE(disk::exists(tree + L"\\nx.dll"));
            EXPECT_FALSE(disk::exists(tree + L"\\base\\deep"));
        }
        expectOutsideIntact();
    }
};

TEST_F(FolderRemoval, FolderExistsOnlyForAFolder) {
    EXPECT_TRUE(fso->folderExists(tree));
    // Folder names are matched without regard to case: the folder was created as "base".
    EXPECT_TRUE(fso->folderExists(tree + L"\\BASE\\deep"));
    EXPECT_FALSE(fso->folderExists(tree + L"\\nx.dll"));
    EXPECT_FALSE(fso->folderExists(tree + L"\\nothing"));
    EXPECT_FALSE(fso->folderExists(L""));
}

TEST_F(FolderRemoval, ForcedRemovalTakesReadOnlyPartsAndOnlyTheNamedFolder) {
    disk::setReadOnly(tree + L"\\nx.dll");
    disk::setReadOnly(tree + L"\\base\\deep\\nx.pk3");
    // The folder is marked last, after everything inside it is in place.
    disk::setReadOnly(tree + L"\\base\\deep");
    // Called without failureOf, so a thrown Failure fails the test.
    fso->deleteFolder(tree, true);
    EXPECT_FALSE(disk::exists(tree));
    EXPECT_FALSE(fso->folderExists(tree));
    expectOutsideIntact();

    // A second time there is nothing to remove.
    EXPECT_EQ(failureOf([&] { fso->deleteFolder(tree, true); }), 76);
    expectOutsideIntact();
}

TEST_F(FolderRemoval, RelativePathNamesAFolderUnderTheCurrentDirectory) {
    // Restored right after the removal, because Windows cannot remove dir while it is the current
    // directory.
    const std::wstring before = disk::currentDirectory();
    ASSERT_TRUE(::SetCurrentDirectoryW(dir.path().c_str()));
    EXPECT_TRUE(fso->folderExists(L"nx32on2"));
    fso->deleteFolder(L"nx32on2", true);
    ::SetCurrentDirectoryW(before.c_str());
    EXPECT_FALSE(disk::exists(tree));
    expectOutsideIntact();
}

TEST_F(FolderRemoval, AWildcardIsNoFolderName) {
    // Used as a pattern, this would match nx32on2, nx32on22 and nx32on2.txt. It has to be treated
    // as a plain name that does not exist, with the same 76 as a missing folder.
    EXPECT_EQ(failureOf([&] { fso->deleteFolder(dir / L"nx32on2*", true); }), 76);
    EXPECT_TRUE(disk::isFile(tree + L"\\nx.dll"));
    expectOutsideIntact();
}

TEST_F(FolderRemoval, ARefusedFileStopsTheRemoval) {
    const std::wstring file = tree + L"\\base\\deep\\nx.pk3";
    {
        // Windows' runtime calls a file in use a refused access (70); Wine's
        // gives a bare E_FAIL (440).
        const HANDLE held = ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        const int got = failureOf([&] { fso->deleteFolder(tree, true); });
        ::CloseHandle(held);
        EXPECT_TRUE(got == 70 || got == 440) << got;
        EXPECT_TRUE(disk::isFile(file));
    }
    // Without force a read-only file is refused.
    disk::setReadOnly(file);
    EXPECT_EQ(failureOf([&] { fso->deleteFolder(tree, false); }), 70);
    EXPECT_TRUE(disk::isFile(file));
    expectOutsideIntact();
}

// Links made the Unix way inside the Wine prefix.
struct UnixLinks : FolderRemoval {
    void SetUp() override {
        // The skip returns from SetUp before the tree is built.
        if (!disk::underWine()) GTEST_SKIP() << "needs Wine";
        FolderRemoval::SetUp();
    }
    void link(const std::wstring& target, const std::wstring& at) {
        // ln takes the target first and the new link second. Both go through unixPath because ln
        // does not understand Windows paths.
        ASSERT_TRUE(disk::runUnix({"/bin/ln", "-s", disk::unixPath(target), disk::unixPath(at)}));
    }
};

TEST_F(UnixLinks, AFolderLinkInTheTreeIsNotFollowed) {
    link(dir / L"target", tree + L"\\base\\linked");
    // Reading through the link proves that it exists and works; without that, the removal below
    // would show nothing.
    ASSERT_TRUE(disk::isFile(tree + L"\\base\\linked\\keep.txt"));
    removeWithLinkInside();
}

TEST_F(UnixLinks, AFileLinkInTheTreeLeavesItsTarget) {
    link(dir / L"target\\keep.txt", tree + L"\\keep.lnk");
    ASSERT_EQ(disk::readFile(tree + L"\\keep.lnk"), "keep");
    removeWithLinkInside();
}

TEST_F(UnixLinks, ALinkNamedAsTheFolderLeavesItsTarget) {
    const std::wstring named = dir / L"nx32on2link";
    link(dir / L"target", named);
    // Here the link itself is the folder to be removed. Either result is accepted as long as the
    // target keeps its content.
    const int got = failureOf([&] { fso->deleteFolder(named, true); });
    RecordProperty("failure", got);
    expectOutsideIntact();
}

// Links made through the system's own calls. Wine's CreateSymbolicLinkW
// reports success and makes nothing, and it refuses junctions, so these run
// only where the system really makes them.
TEST_F(FolderRemoval, SystemMadeLinksAreRemovedAsLinks) {
    constexpr DWORD kAllowUnprivileged = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
    const std::wstring symlink = tree + L"\\base\\linked";
    ::CreateSymbolicLinkW(symlink.c_str(), (dir / L"target").c_str(),
                          SYMBOLIC_LINK_FLAG_DIRECTORY | kAllowUnprivileged);

    // A junction: a folder with a mount-point reparse record.
    const std::wstring junction = tree + L"\\junction";
    // The record can only be set on an existing, empty folder.
    disk::makeFolder(junction);
    const std::wstring substitute = L"\\??\\" + (dir / L"target");
    const std::wstring print = dir / L"target";
    // 8 bytes of header, 8 bytes for four 16-bit fields, then both names, each with a terminating
    // zero. With a print name of 20 characters the substitute has 24, which gives 16 + (24 + 20 +
    // 2) * 2 = 108 bytes.
    std::vector<BYTE> buffer(8 + 8 + (substitute.size() + print.size() + 2) * sizeof(wchar_t));
    // Stores the low byte first, so 0x0164 becomes 64 01. The value has to fit into 16 bits.
    auto put16 = [&](std::size_t at, std::size_t value) {
        buffer[at] = static_cast<BYTE>(value & 0xFF);
        buffer[at + 1] = static_cast<BYTE>(value >> 8);
    };
    const std::size_t subBytes = substitute.size() * sizeof(wchar_t);
    const std::size_t printBytes = print.size() * sizeof(wchar_t);
    constexpr DWORD tag = IO_REPARSE_TAG_MOUNT_POINT;
    std::memcpy(buffer.data(), &tag, 4);
    // The length leaves out the 8-byte header: 100 in the example of 108 bytes.
    put16(4, buffer.size() - 8);
    // Name offsets count from byte 16, where the names begin, and lengths leave out the
    // terminators. In the example the four fields are 0, 48, 50 and 40.
    put16(8, 0);
    put16(10, subBytes);
    put16(12, subBytes + 2);
    put16(14, printBytes);
    std::memcpy(buffer.data() + 16, substitute.data(), subBytes);
    // The 2 bytes skipped are the substitute name's terminator, already zero because the vector
    // starts out zeroed.
    std::memcpy(buffer.data() + 16 + subBytes + 2, print.data(), printBytes);
    // Backup semantics are needed to open a folder at all, and the reparse flag opens the folder
    // itself instead of anything it points to.
    const HANDLE h = ::CreateFileW(junction.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    DWORD returned = 0;
    const bool junctionMade = h != INVALID_HANDLE_VALUE &&
                              ::DeviceIoControl(h, FSCTL_SET_REPARSE_POINT, buffer.data(),
                                                static_cast<DWORD>(buffer.size()), nullptr, 0, &returned, nullptr);
    // The handle was opened without any sharing and would block the removal below.
    if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);

    // Judged by reading through the link, not by what the call returned.
    const bool symlinkMade = disk::isFile(symlink + L"\\keep.txt");
    if (!symlinkMade && !junctionMade) GTEST_SKIP() << "the system makes neither symbolic links nor junctions";
    // One kind of link is enough to go on. Here the removal has to succeed, unlike in the tests
    // under Wine.
    fso->deleteFolder(tree, true);
    EXPECT_FALSE(disk::exists(tree));
    expectOutsideIntact();
}

}  // namespace
