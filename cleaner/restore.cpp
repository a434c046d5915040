#include "cleaner/restore.h"

#include "cleaner/package_save.h"
#include "cleaner/pause.h"
#include "resources/resource_ids.h"

namespace cleaner {
namespace {

constexpr std::uint32_t PROCESS_QUERY_INFORMATION = 0x400;
constexpr std::uint32_t STILL_ACTIVE = 259;
constexpr float kRestorePause = 0.1f;

// What the steps of one restore hand on to each other.
struct Extractor {
    int fileNumber = 0;
    platform::Bytes data;
    // Where the extractor lies now. It is moved, started and deleted by this
    // full path only, so no other program of its name can be found instead.
    std::wstring path;
    // The program's folder refused it, so it was written into the game folder.
    bool inGameFolder = false;
};

std::wstring inGameFolder(const RunControls& c, const std::wstring& name) { return c.text1.text() + L"\\" + name; }

// The same as a full path: a relative game folder names another place once
// it is the current directory.
std::wstring fullInGameFolder(platform::System& sys, const RunControls& c, const std::wstring& name) {
    return sys.fullPath(inGameFolder(c, name));
}

// Opens a working file at path, its place. A place that refuses (a CD, a
// write-protected stick, a read-only share) is passed over: the file is
// written straight into the game folder, where it would be moved anyway, and
// path becomes its full path there; true then. Only when the game folder
// refuses too does the first refusal count.
bool OpenWorkingFile(platform::System& sys, const RunControls& c, std::wstring& path, const std::wstring& name,
                     int fileNumber) {
    try {
        sys.openBinaryForWrite(path, fileNumber);
        return false;
    } catch (const platform::Failure&) {
        try {
            std::wstring there = fullInGameFolder(sys, c, name);
            sys.openBinaryForWrite(there, fileNumber);
            path = std::move(there);
            return true;
        } catch (const platform::Failure&) {
        }
        throw;
    }
}

void WriteExtractor(Run& run, platform::System& sys, const RunControls& c, Extractor& x) {
    // Formed afresh at each use, in the folder the extractor was written to.
    const auto place = [&] {
        if (x.inGameFolder) return fullInGameFolder(sys, c, kExtractorName);
        return sys.exeFolder() + L"\\" + kExtractorName;
    };
    run.step([&] { x.fileNumber = sys.freeFile(); });
    run.step([&] { x.data = sys.loadResource(kExtractorType, IDR_EXTRACTOR); });
    run.step([&] {
        x.inGameFolder = false;
        x.path = place();
    });
    run.step([&] { x.inGameFolder = OpenWorkingFile(sys, c, x.path, kExtractorName, x.fileNumber); });
    run.step([&] { sys.writeBytes(x.fileNumber, x.data); });
    run.step([&] { sys.closeFile(x.fileNumber); });
    run.step([&] { platform::Bytes().swap(x.data); });
    run.step([&] { sys.renameFile(x.path, place()); });
}

void MoveExtractorIntoGameFolder(Run& run, platform::System& sys, const RunControls& c, Extractor& x) {
    run.step([&] {
        const std::wstring target = fullInGameFolder(sys, c, kExtractorName);
        sys.renameFile(x.path, target);
        x.path = target;
    });
}

// In either mode the archive is unpacked in the game folder that was
// cleaned: the working file is moved there, and it becomes the current
// directory.
void UnpackArchive(Run& run, platform::System& sys, RunControls& c, const tk::PackageBox& package,
                   const std::wstring& workingFile, const Extractor& x) {
    std::wstring at = workingFile;  // where the working file lies
    run.step([&] { OpenWorkingFile(sys, c, at, workingFile, 1); });
    run.step([&] { SavePackage(sys, package, 1); });
    run.step([&] { sys.closeFile(1); });
    run.step([&] { sys.renameFile(at, inGameFolder(c, workingFile)); });
    run.step([&] { sys.changeDirectory(c.text1.text() + L"/"); });
    run.step([&] { CheckExtractorExit(ShellAndWait(sys, c.window.toolkit(), x.path, L"DiDO -o -x " + workingFile)); });
    run.step([&] { sys.deleteFile(workingFile); });
}

void CloseRestore(Run& run, platform::System& sys, RunControls& c, const Extractor& x) {
    run.step([&] { DeleteEndedProgram(sys, c.window.toolkit(), x.path); });
    run.step([&] { c.Timer8.setEnabled(true); });
}

void DropText(Run& run, platform::System& sys, RunControls& c) {
    run.step([&] { sys.openBinaryForWrite(L"Programm.Code", 1); });
    run.step([&] { SavePackage(sys, c.OLE3, 1); });
    run.step([&] { sys.closeFile(1); });
}

}  // namespace

void Restore(Run& run, platform::System& sys, RunControls& c) {
    const auto promptShowing = [&] { return c.text1.visible(); };
    const auto promptHidden = [&] { return !c.text1.visible(); };
    Extractor x;

    if (run.test(promptHidden)) {
        WriteExtractor(run, sys, c, x);
    }
    if (run.test(promptShowing)) {
        WriteExtractor(run, sys, c, x);
        MoveExtractorIntoGameFolder(run, sys, c, x);
    }
    run.step([&] { Pause(kRestorePause, c.window.toolkit()); });
    if (run.test(promptShowing)) {
        UnpackArchive(run, sys, c, c.OLE1, L"DiDO.001", x);
    }
    if (run.test(promptHidden)) {
        UnpackArchive(run, sys, c, c.OLE1, L"DiDO.001", x);
    }
    if (run.test(promptShowing)) {
        UnpackArchive(run, sys, c, c.OLE2, L"DiDO.002", x);
        CloseRestore(run, sys, c, x);
    }
    if (run.test(promptHidden)) {
        UnpackArchive(run, sys, c, c.OLE2, L"DiDO.002", x);
        CloseRestore(run, sys, c, x);
    }
    if (run.test([&] { return ReadCodeDropFlag(c.OLE1); })) {
        DropText(run, sys, c);
    }
    run.step([&] { c.window.setPointer(tk::Pointer::Normal); });
}

std::uint32_t ShellAndWait(platform::System& sys, tk::Toolkit& toolkit, const std::wstring& application,
                           const std::wstring& commandLine) {
    const std::uint32_t processId = sys.startHidden(application, commandLine);
    const std::uint32_t process = sys.OpenProcess(PROCESS_QUERY_INFORMATION, false, processId);
    std::uint32_t exitCode = 0;
    do {
        sys.GetExitCodeProcess(process, exitCode);
        toolkit.pumpPending();
    } while (exitCode == STILL_ACTIVE);
    sys.CloseHandle(process);
    return exitCode;
}

void CheckExtractorExit(std::uint32_t exitCode) {
    namespace f = platform::failures;
    // UnZip's codes, as measured: 1 is the warning about the bytes ahead of
    // the archive that every working file gives, 50 a full disk (or a file
    // it could not replace), 9 a file that holds no archive.
    switch (exitCode) {
    case 0:
    case 1:
        return;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
        throw platform::failure(f::kOutOfMemory);
    case 50:
        throw platform::failure(f::kDiskFull);
    default:
        throw platform::failure(f::kBadFileFormat);
    }
}

void DeleteEndedProgram(platform::System& sys, tk::Toolkit& toolkit, const std::wstring& path) {
    // Under Wine a program's file can stay in use for a moment after its exit
    // code is out; only a refusal is tried again, while events are pumped.
    constexpr std::int64_t kGraceMs = 2000;
    // With the clock at 10000 the limit is 12000: a refusal at 11999 is tried again, one at 12000
    // is thrown on.
    const std::int64_t until = toolkit.clock().milliseconds() + kGraceMs;
    for (;;) {
        try {
            sys.deleteFile(path);
            return;
        } catch (const platform::Failure& f) {
            // Two numbers count as a refusal because fileFailure reports a sharing violation as
            // the first and denied access as the second.
            const bool refused = f.number == platform::failures::kPermissionDenied ||
                                 f.number == platform::failures::kPathFileAccess;
            // Other failures, such as a file that is not there, leave at once with their number
            // and text unchanged, and RunBlocks logs them.
            if (!refused || toolkit.clock().milliseconds() >= until) throw;
        }
        toolkit.pumpPending();
    }
}

}  // namespace cleaner
