#pragma once
// A failure of one operation: what a step of a run meets when something does
// not succeed. Thrown by the platform services; a run catches and logs it.
#include <cstdint>
#include <string>

namespace platform {

struct Failure {
    std::int32_t number = 0;
    std::wstring description;
};

// The program's failure numbers and their German descriptions.
namespace failures {
constexpr std::int32_t kOutOfMemory = 7;
constexpr std::int32_t kInternalError = 51;
constexpr std::int32_t kBadFileNumber = 52;
constexpr std::int32_t kFileNotFound = 53;
constexpr std::int32_t kFileAlreadyOpen = 55;
constexpr std::int32_t kFileExists = 58;
constexpr std::int32_t kDiskFull = 61;
constexpr std::int32_t kTooManyFiles = 67;
constexpr std::int32_t kPermissionDenied = 70;
constexpr std::int32_t kDiskNotReady = 71;
constexpr std::int32_t kRenameAcrossDrives = 74;
constexpr std::int32_t kPathFileAccess = 75;
constexpr std::int32_t kPathNotFound = 76;
constexpr std::int32_t kBadFileFormat = 321;
constexpr std::int32_t kResourceNotFound = 326;
constexpr std::int32_t kObjectNotCreated = 429;
constexpr std::int32_t kObjectError = 440;
constexpr std::int32_t kSaveFailed = 31036;
}  // namespace failures

// The failure with this number and its description.
Failure failure(std::int32_t number);
// The failure that a file operation meets when the system reports this error
// code (GetLastError) for it.
Failure fileFailure(std::uint32_t systemError);
// Inside a catch block: the exception being handled as a failure. Anything
// but a Failure becomes "out of memory" or "internal error".
Failure currentFailure();

}  // namespace platform
