/*
 * Checks that the Win32-style calls of Win32System leave the system's error code in recordedError,
 * and that its file services leave that field alone. The fixture gives each test a new folder and
 * a new Win32System, so a code recorded in one test cannot reach another. The system's last error
 * is overwritten by later calls, so the tests compare it with the recorded copy straight after the
 * call under test.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "disk.h"
#include "platform/win32/win32_system.h"

namespace {

struct Calls : ::testing::Test {
    disk::TempFolder dir;
    platform::Win32System sys;
    std::string ansi(const std::wstring& path) { return sys.toAnsi(path); }
};

TEST_F(Calls, PathTestsAnswerAndRecordTheSystemsCode) {
    disk::writeFile(dir / L"sof2.exe", "");
    disk::makeFolder(dir / L"base");
    struct Case {
        const wchar_t* name;
        bool exists, folder;
    };
    const Case cases[] = {{L"sof2.exe", true, false}, {L"SOF2.EXE", true, false}, {L"base", true, true},
                          {L"missing.pk3", false, false}, {L"missing\\x.pk3", false, false}};
    for (const Case& c : cases) {
        const std::string path = ansi(dir / c.name);
        EXPECT_EQ(sys.PathFileExistsA(path) != 0, c.exists) << path;
        EXPECT_EQ(sys.PathIsDirectoryA(path) != 0, c.folder) << path;
    }

    // What a missing file leaves as the system's code, straight after the call.
    ::SetLastError(0);
    // The value differs from the 0 just set as the system's code, so a call that recorded nothing
    // would show in the comparisons below.
    sys.recordedError = -1;
    EXPECT_EQ(sys.PathFileExistsA(ansi(dir / L"missing.pk3")), 0);
    const std::int32_t missingFile = sys.recordedError;
    EXPECT_EQ(sys.recordedError, static_cast<std::int32_t>(::GetLastError()));
    // Here the parent folder is missing too, which the system reports as ERROR_PATH_NOT_FOUND (3),
    // not ERROR_FILE_NOT_FOUND (2).
    sys.PathFileExistsA(ansi(dir / L"missing\\x.pk3"));
    const std::int32_t missingFolder = sys.recordedError;
    RecordProperty("pathFileExistsMissingFile", missingFile);
    RecordProperty("pathFileExistsMissingFolder", missingFolder);
    EXPECT_EQ(missingFile, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(missingFolder, ERROR_PATH_NOT_FOUND);

    ::SetLastError(12345);
    // The folder exists, so the call succeeds and may or may not replace 12345; the recorded code
    // only has to equal whatever the system holds afterwards.
    sys.PathIsDirectoryA(ansi(dir / L"base"));
    EXPECT_EQ(sys.recordedError, static_cast<std::int32_t>(::GetLastError()));
}

TEST_F(Calls, FileServicesLeaveTheRecordedCodeAlone) {
    sys.recordedError = 4711;
    // Swallows platform::Failure only; any other exception still fails the test.
    auto attempt = [](auto operation) {
        try {
            operation();
        } catch (const platform::Failure&) {
        }
    };
    attempt([&] { sys.deleteFile(dir / L"missing"); });
    attempt([&] { sys.renameFile(dir / L"missing", dir / L"x"); });
    attempt([&] { sys.openBinaryForWrite(dir / L"missing\\x", 1); });
    // Number 1 is not open at this point, because the open above aimed into a missing folder.
    attempt([&] { sys.writeBytes(1, {1}); });
    attempt([&] { sys.closeFile(1); });
    attempt([&] { sys.changeDirectory(dir / L"missing"); });
    attempt([&] { sys.loadResource(L"CUSTOM", 999); });
    attempt([&] { sys.startHidden(dir / L"missing.exe", L"missing"); });
    attempt([&] {
        auto fso = sys.createFileSystemObject();
        fso->folderExists(dir / L"missing");
        fso->deleteFolder(dir / L"missing", true);
    });
    EXPECT_EQ(sys.recordedError, 4711);
}

TEST_F(Calls, ProcessCallsRecordTheirCodes) {
    // A process id that names nothing: OpenProcess fails, and the query and
    // the close on its null handle fail too, each leaving its own code.
    sys.recordedError = 0;
    const std::uint32_t handle = sys.OpenProcess(PROCESS_QUERY_INFORMATION, false, 0xFFFFFFF0u);
    EXPECT_EQ(handle, 0u);
    EXPECT_NE(sys.recordedError, 0);
    std::uint32_t exitCode = 0;
    EXPECT_EQ(sys.GetExitCodeProcess(handle, exitCode), 0);
    EXPECT_EQ(exitCode, 0u) << "a failed query writes nothing";
    EXPECT_EQ(sys.recordedError, ERROR_INVALID_HANDLE);
    // Cleared so that the code checked after CloseHandle cannot be the one the query left.
    sys.recordedError = 0;
    EXPECT_EQ(sys.CloseHandle(handle), 0);
    EXPECT_EQ(sys.recordedError, ERROR_INVALID_HANDLE);
}

}  // namespace
