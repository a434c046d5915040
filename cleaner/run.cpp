#include "cleaner/run.h"

#include <new>

#include "cleaner/clean_game_folder.h"
#include "toolkit/toolkit.h"

namespace cleaner {
namespace {

// What the exception being handled is, as a failure with a number and text.
platform::Failure currentFailure() {
    try {
        throw;
    } catch (const platform::Failure& f) {
        return f;
    } catch (const std::bad_alloc&) {
        return platform::failure(platform::failures::kOutOfMemory);
    } catch (...) {
        return platform::failure(platform::failures::kInternalError);
    }
}

}  // namespace

std::wstring ErrorLogLine(const platform::Failure& failure, std::int32_t recordedError) {
    return L"Fehler: " + std::to_wstring(failure.number) + L" - " + std::to_wstring(recordedError) + L" - " +
           failure.description + L"\r\n";
}

void Run::caught() {
    const platform::Failure failure = currentFailure();
    window_.setOuterHeight(kLogHeight);
    log_.setText(log_.text() + ErrorLogLine(failure, sys_.recordedError));
    window_.toolkit().pumpPending();
}

}  // namespace cleaner
