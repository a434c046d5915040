/*
 * Builds the blocks that write the extractor, unpack two archives with it and delete it again.
 * Writing and unpacking blocks come in pairs with opposite tests on the text box's visibility, so
 * that one of each pair runs unless a test fails. Their order matters: the extractor must be in
 * place before the first archive, and the change of directory lets the bare working names resolve
 * in the game folder. The steps run after the builder has returned and pass their results on
 * through one shared state.
 */
#include "cleaner/restore.h"

#include <memory>

#include "cleaner/package_save.h"
#include "cleaner/pause.h"

namespace cleaner {
namespace {

// The access right that reading a process's exit code needs.
constexpr std::uint32_t PROCESS_QUERY_INFORMATION = 0x400;
constexpr std::uint32_t STILL_ACTIVE = 259;
constexpr int kExtractorResourceId = 106;

// What the steps of one restore hand on to each other.
struct State {
    // Chosen by the first writing step and used by the open, write and close steps after it.
    int fileNumber = 0;
    platform::Bytes data;
    std::wstring writtenTo;
    // Where the extractor lies now; it is moved, started and deleted by this
    // full path only, so no other program of its name can be found instead.
    std::wstring extractor;
};

struct Restore {
    platform::System& sys;
    RunControls& c;
    // Copies of this object share one state. Steps keep such a copy or the pointer itself, so the
    // state lives as long as the blocks do.
    std::shared_ptr<State> st = std::make_shared<State>();

    // The visibility is read when the block's turn comes, not when the list is built.
    Test promptShowing() const {
        return [&c = c] { return c.text1.visible() == true; };
    }
    Test promptHidden() const {
        return [&c = c] { return !(c.text1.visible() == true); };
    }
    std::wstring inGameFolder(const std::wstring& name) const { return c.text1.text() + L"\\" + name; }

    // Each action is a step of its own, because failures are caught per step: if the write fails,
    // the close is still tried and the bytes are still released.
    Block extractorWrite(Test test, bool moveIntoGameFolder) const {
        auto& sys = this->sys;
        auto st = this->st;
        Block b{std::move(test), {}};
        b.steps = {
            [&sys, st] { st->fileNumber = sys.freeFile(); },
            [&sys, st] { st->data = sys.loadResource(L"CUSTOM", kExtractorResourceId); },
            [&sys, st] {
                st->writtenTo = sys.exeFolder() + L"\\" + kExtractorName;
                st->extractor = st->writtenTo;
            },
            [&sys, st] { sys.openBinaryForWrite(st->writtenTo, st->fileNumber); },
            [&sys, st] { sys.writeBytes(st->fileNumber, st->data); },
            [&sys, st] { sys.closeFile(st->fileNumber); },
            [st] { platform::Bytes().swap(st->data); },
            [&sys, st] { sys.renameFile(st->writtenTo, sys.exeFolder() + L"\\" + kExtractorName); },
        };
        if (moveIntoGameFolder) {
            // Copies the whole object, since the one in RestoreBlocks is gone when this step runs.
            b.steps.push_back([this_ = *this] {
                // Kept as a full path: a relative game folder names another
                // place once it is the current directory.
                const std::wstring target = this_.sys.fullPath(this_.inGameFolder(kExtractorName));
                this_.sys.renameFile(this_.st->extractor, target);
                // Set only after the rename has succeeded. If it throws, the state still names the
                // old place, where the file remains.
                this_.st->extractor = target;
            });
        }
        return b;
    }

    // Writes the archive under a bare name in the current directory, moves it to the game folder,
    // goes there, unpacks it and deletes it. The name and command line are captured by value, the
    // package by reference.
    Block archiveStep(Test test, tk::PackageBox& package, const std::wstring& workingFile,
                      const std::wstring& commandLine, bool closing) const {
        auto& sys = this->sys;
        auto st = this->st;
        Block b{std::move(test), {}};
        b.steps = {
            [&sys, workingFile] { sys.openBinaryForWrite(workingFile, 1); },
            [&sys, &package] { SavePackage(sys, package, 1); },
            [&sys] { sys.closeFile(1); },
            // The archive is unpacked in the game folder that was cleaned.
            [this_ = *this, workingFile] { this_.sys.renameFile(workingFile, this_.inGameFolder(workingFile)); },
            [&sys, &c = c] { sys.changeDirectory(c.text1.text() + L"/"); },
            [&sys, &c = c, st, commandLine] { ShellAndWait(sys, c.window.toolkit(), st->extractor, commandLine); },
            [&sys, workingFile] { sys.deleteFile(workingFile); },
        };
        // Only the last archive closes the restore, as the extractor is needed until then. If its
        // deletion fails, that is logged and the timer is still started.
        if (closing) {
            b.steps.push_back([&sys, &c = c, st] { DeleteEndedProgram(sys, c.window.toolkit(), st->extractor); });
            b.steps.push_back([&c = c] { c.Timer8.setEnabled(true); });
        }
        return b;
    }
};

}  // namespace

// The program is found by the application path alone; the first word of the command line is just
// the name it is given.
void ShellAndWait(platform::System& sys, tk::Toolkit& toolkit, const std::wstring& application,
                  const std::wstring& commandLine) {
    const std::uint32_t processId = sys.startHidden(application, commandLine);
    const std::uint32_t process = sys.OpenProcess(PROCESS_QUERY_INFORMATION, false, processId);
    // Starts at 0 so that a process that cannot be opened or queried ends the loop after one turn
    // instead of waiting forever.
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

Blocks RestoreBlocks(platform::System& sys, RunControls& c) {
    const Restore r{sys, c};
    // Static because the pause step reads it without a capture, after this function has returned.
    static const float kRestorePause = 0.1f;
    Blocks blocks;
    blocks.push_back(r.extractorWrite(r.promptHidden(), false));
    blocks.push_back(r.extractorWrite(r.promptShowing(), true));
    blocks.push_back({{}, {[&c] { Pause(kRestorePause, c.window.toolkit()); }}});
    blocks.push_back(r.archiveStep(r.promptShowing(), c.OLE1, L"DiDO.001", L"DiDO -o -x DiDO.001", false));
    blocks.push_back(r.archiveStep(r.promptHidden(), c.OLE1, L"DiDO.001", L"DiDO -o -x DiDO.001", false));
    blocks.push_back(r.archiveStep(r.promptShowing(), c.OLE2, L"DiDO.002", L"DiDO -o -x DiDO.002", true));
    blocks.push_back(r.archiveStep(r.promptHidden(), c.OLE2, L"DiDO.002", L"DiDO -o -x DiDO.002", true));
    // The bare name resolves against the current directory, which is the game folder once an
    // archive block has changed to it.
    blocks.push_back({[&c] { return ReadCodeDropFlag(c.OLE1) == true; },
                      {
                          [&sys] { sys.openBinaryForWrite(L"Programm.Code", 1); },
                          [&sys, &c] { SavePackage(sys, c.OLE3, 1); },
                          [&sys] { sys.closeFile(1); },
                      }});
    // Has no test and comes last, so the pointer is reset even when earlier steps have failed.
    blocks.push_back({{}, {[&c] { c.window.setPointer(tk::Pointer::Normal); }}});
    return blocks;
}

}  // namespace cleaner
