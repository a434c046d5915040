/*
 * Starts real processes through Win32System and checks what they are given and how their end is
 * seen. startHidden returns a process id, OpenProcess turns that into a handle, and
 * GetExitCodeProcess is polled on the handle until the code is no longer 259. Most checks use
 * platform_child.exe, which has to lie in the test program's folder.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "disk.h"
#include "platform/win32/win32_system.h"

namespace {

// The code Windows gives for a process that is still running. A child that ended with 259 itself
// would be polled forever, so the children here end with 0 or 3.
constexpr std::uint32_t kStillActive = 259;

struct Processes : ::testing::Test {
    disk::TempFolder dir;
    platform::Win32System sys;
    // Built beside the test program.
    std::wstring child = sys.exeFolder() + L"\\platform_child.exe";

    // Polls the way the restore waits: no pause, until the code is no longer 259.
    std::uint32_t waitForExit(std::uint32_t handle) {
        std::uint32_t code = 0;
        do {
            sys.GetExitCodeProcess(handle, code);
        } while (code == kStillActive);
        return code;
    }
};

TEST_F(Processes, AProgramThatCannotStartFails) {
    // A missing file, a missing folder and an empty path must all give the same number.
    for (const std::wstring& program : {dir / L"DiDO.exe", dir / L"nowhere\\DiDO.exe", std::wstring()}) {
        try {
            sys.startHidden(program, L"DiDO -o -x DiDO.001");
            ADD_FAILURE() << "started: " << std::string(program.begin(), program.end());
        } catch (const platform::Failure& f) {
            EXPECT_EQ(f.number, 53);
        }
    }
}

TEST_F(Processes, TheStartedProcessRunsUntilItEndsAndGivesItsExitCode) {
    // The process id keeps the names apart when several test programs run at once.
    const std::wstring eventName = L"platform-test-" + std::to_wstring(::GetCurrentProcessId());
    // Manual reset and not yet set. It exists before the child starts, so the child can find it by
    // name.
    const HANDLE release = ::CreateEventW(nullptr, TRUE, FALSE, eventName.c_str());
    ASSERT_NE(release, nullptr);
    const std::uint32_t pid = sys.startHidden(child, L"platform_child wait " + eventName + L" 3");
    EXPECT_NE(pid, 0u);

    const std::uint32_t handle = sys.OpenProcess(PROCESS_QUERY_INFORMATION, false, pid);
    ASSERT_NE(handle, 0u);
    std::uint32_t code = 0;
    EXPECT_NE(sys.GetExitCodeProcess(handle, code), 0);
    // The event is not set yet, so the child must still be running here.
    EXPECT_EQ(code, kStillActive);
    ::SetEvent(release);
    EXPECT_EQ(waitForExit(handle), 3u);
    EXPECT_NE(sys.CloseHandle(handle), 0);
    ::CloseHandle(release);
}

TEST_F(Processes, TheChildGetsTheCommandLineAHiddenWindowOurCurrentDirectoryAndNoInput) {
    const std::wstring before = disk::currentDirectory();
    // Our own input is a pipe with nothing in it, as a console is that nobody
    // types into; the child must not be given it.
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE pipeRead = nullptr, pipeWrite = nullptr;
    ASSERT_TRUE(::CreatePipe(&pipeRead, &pipeWrite, &inheritable, 0));
    const HANDLE ourInput = ::GetStdHandle(STD_INPUT_HANDLE);
    ::SetStdHandle(STD_INPUT_HANDLE, pipeRead);
    // Needed only around the start, since a new process takes over the directory its parent has at
    // that moment.
    ASSERT_TRUE(::SetCurrentDirectoryW(dir.path().c_str()));
    const std::uint32_t pid = sys.startHidden(child, L"platform_child report started.txt");
    ::SetCurrentDirectoryW(before.c_str());
    ::SetStdHandle(STD_INPUT_HANDLE, ourInput);
    ::CloseHandle(pipeWrite);
    ::CloseHandle(pipeRead);

    const std::uint32_t handle = sys.OpenProcess(PROCESS_QUERY_INFORMATION, false, pid);
    ASSERT_NE(handle, 0u);
    // The report is read only after the child has ended, so it is complete.
    EXPECT_EQ(waitForExit(handle), 0u);
    sys.CloseHandle(handle);

    // The report names the file relative to the child's current directory.
    const std::string raw = disk::readFile(dir / L"started.txt");
    // The file holds raw wide characters, so the byte count is divided by their size.
    const std::wstring report(reinterpret_cast<const wchar_t*>(raw.data()), raw.size() / sizeof(wchar_t));
    EXPECT_EQ(report, dir.path() + L"\n1 " + std::to_wstring(SW_HIDE) +
                          L"\nplatform_child report started.txt\ninput ended");
}

TEST(ProcessCommandLine, CmdFromItsFullPathRunsTheWholeLine) {
    platform::Win32System sys;
    wchar_t system[MAX_PATH + 1];
    const std::wstring cmd = std::wstring(system, ::GetSystemDirectoryW(system, MAX_PATH + 1)) + L"\\cmd.exe";
    const std::uint32_t pid = sys.startHidden(cmd, L"cmd /c exit 3");
    const std::uint32_t handle = sys.OpenProcess(PROCESS_QUERY_INFORMATION, false, pid);
    ASSERT_NE(handle, 0u);
    std::uint32_t code = 0;
    do {
        // A failed query ends the test here; otherwise a code left at 259 would keep the loop
        // running.
        ASSERT_NE(sys.GetExitCodeProcess(handle, code), 0);
    } while (code == kStillActive);
    EXPECT_EQ(code, 3u);
    sys.CloseHandle(handle);
}

}  // namespace
