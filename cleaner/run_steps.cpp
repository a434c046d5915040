/*
 * Runs the blocks in order and turns each failure into a log line, so one failing operation does
 * not end the run. Only platform::Failure is caught; another exception type leaves the run.
 */
#include "cleaner/run_steps.h"

#include "cleaner/clean_game_folder.h"
#include "toolkit/toolkit.h"

namespace cleaner {

std::wstring ErrorLogLine(const platform::Failure& failure, std::int32_t recordedError) {
    return L"Fehler: " + std::to_wstring(failure.number) + L" - " + std::to_wstring(recordedError) + L" - " +
           failure.description + L"\r\n";
}

void Catching::caught(const platform::Failure& failure) {
    window_.setOuterHeight(kLogHeight);
    // The recorded code comes from the latest declared system function, so beside a failed file
    // operation it can stem from an earlier path test.
    log_.setText(log_.text() + ErrorLogLine(failure, sys_.recordedError));
    window_.toolkit().pumpPending();
}

void RunBlocks(const Blocks& blocks, Catching& catching) {
    for (const Block& block : blocks) {
        if (block.test) {
            bool run = true;
            try {
                run = block.test();
            } catch (const platform::Failure& f) {
                catching.caught(f);
            }
            if (!run) continue;
        }
        for (const Step& step : block.steps) {
            try {
                step();
            } catch (const platform::Failure& f) {
                catching.caught(f);
            }
        }
    }
}

// Takes its list by value so that the blocks can be moved, not copied.
void Append(Blocks& blocks, Blocks more) {
    for (Block& b : more) blocks.push_back(std::move(b));
}

}  // namespace cleaner
