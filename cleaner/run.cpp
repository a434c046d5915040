/*
 * Formats a caught failure and shows it in the log on the window.
 */
#include "cleaner/run.h"

#include "cleaner/clean_game_folder.h"
#include "toolkit/toolkit.h"

namespace cleaner {

std::wstring ErrorLogLine(const platform::Failure& failure, std::int32_t recordedError) {
    return L"Fehler: " + std::to_wstring(failure.number) + L" - " + std::to_wstring(recordedError) + L" - " +
           failure.description + L"\r\n";
}

// Must run while the exception is being handled, as currentFailure rethrows it. The recorded code
// is the last one stored, possibly by an earlier call.
void Run::caught() {
    const platform::Failure failure = platform::currentFailure();
    window_.setOuterHeight(kLogHeight);
    log_.setText(log_.text() + ErrorLogLine(failure, sys_.recordedError));
    window_.toolkit().pumpPending();
}

}  // namespace cleaner
