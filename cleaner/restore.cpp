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
    std::wstring writtenTo;
    // Where the extractor lies now. It is moved, started and deleted by this
    // full path only, so no other program of its name can be found instead.
    std::wstring path;
};

std::wstring inGameFolder(const RunControls& c, const std::wstring& name) { return c.text1.text() + L"\\" + name; }

void WriteExtractor(Run& run, platform::System& sys, Extractor& x) {
    run.step([&] { x.fileNumber = sys.freeFile(); });
    run.step([&] { x.data = sys.loadResource(kExtractorType, IDR_EXTRACTOR); });
    run.step([&] {
        x.writtenTo = sys.exeFolder() + L"\\" + kExtractorName;
        x.path = x.writtenTo;
    });
    run.step([&] { sys.openBinaryForWrite(x.writtenTo, x.fileNumber); });
    run.step([&] { sys.writeBytes(x.fileNumber, x.data); });
    run.step([&] { sys.closeFile(x.fileNumber); });
    run.step([&] { platform::Bytes().swap(x.data); });
    run.step([&] { sys.renameFile(x.writtenTo, sys.exeFolder() + L"\\" + kExtractorName); });
}

void MoveExtractorIntoGameFolder(Run& run, platform::System& sys, const RunControls& c, Extractor& x) {
    run.step([&] {
        // Kept as a full path: a relative game folder names another place
        // once it is the current directory.
        const std::wstring target = sys.fullPath(inGameFolder(c, kExtractorName));
        sys.renameFile(x.path, target);
        x.path = target;
    });
}

// In either mode the archive is unpacked in the game folder that was
// cleaned: the working file is moved there, and it becomes the current
// directory.
void UnpackArchive(Run& run, platform::System& sys, RunControls& c, const tk::PackageBox& package,
                   const std::wstring& workingFile, const Extractor& x) {
    run.step([&] { sys.openBinaryForWrite(workingFile, 1); });
    run.step([&] { SavePackage(sys, package, 1); });
    run.step([&] { sys.closeFile(1); });
    run.step([&] { sys.renameFile(workingFile, inGameFolder(c, workingFile)); });
    run.step([&] { sys.changeDirectory(c.text1.text() + L"/"); });
    run.step([&] { ShellAndWait(sys, c.window.toolkit(), x.path, L"DiDO -o -x " + workingFile); });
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
        WriteExtractor(run, sys, x);
    }
    if (run.test(promptShowing)) {
        WriteExtractor(run, sys, x);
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

void ShellAndWait(platform::System& sys, tk::Toolkit& toolkit, const std::wstring& application,
                  const std::wstring& commandLine) {
    const std::uint32_t processId = sys.startHidden(application, commandLine);
    const std::uint32_t process = sys.OpenProcess(PROCESS_QUERY_INFORMATION, false, processId);
    std::uint32_t exitCode = 0;
    do {
        sys.GetExitCodeProcess(process, exitCode);
        toolkit.pumpPending();
    } while (exitCode == STILL_ACTIVE);
    sys.CloseHandle(process);
}

void DeleteEndedProgram(platform::System& sys, tk::Toolkit& toolkit, const std::wstring& path) {
    // Under Wine a program's file can stay in use for a moment after its exit
    // code is out; only a refusal is tried again, while events are pumped.
    constexpr std::int64_t kGraceMs = 2000;
    const std::int64_t until = toolkit.clock().milliseconds() + kGraceMs;
    for (;;) {
        try {
            sys.deleteFile(path);
            return;
        } catch (const platform::Failure& f) {
            const bool refused = f.number == platform::failures::kPermissionDenied ||
                                 f.number == platform::failures::kPathFileAccess;
            if (!refused || toolkit.clock().milliseconds() >= until) throw;
        }
        toolkit.pumpPending();
    }
}

}  // namespace cleaner
