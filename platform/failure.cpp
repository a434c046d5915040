/*
 * Turns error sources into one Failure form, a number with its German text. System error codes and
 * foreign exceptions are first mapped to a program number, and failure() then looks up the text. A
 * Failure already in flight passes through unchanged.
 */
#include "platform/failure.h"

#include <array>
#include <new>

namespace platform {
namespace {

struct Entry {
    std::int32_t number;
    const wchar_t* text;
};

// Searched from the front by number, so the order carries no meaning; a number without an entry
// gets the general text.
constexpr std::array<Entry, 18> kTable{{
    {failures::kOutOfMemory, L"Nicht genügend Speicher"},
    {failures::kInternalError, L"Interner Fehler"},
    {failures::kBadFileNumber, L"Dateiname oder -nummer falsch"},
    {failures::kFileNotFound, L"Datei nicht gefunden"},
    {failures::kFileAlreadyOpen, L"Datei bereits geöffnet"},
    {failures::kFileExists, L"Datei existiert bereits"},
    {failures::kDiskFull, L"Datenträger voll"},
    {failures::kTooManyFiles, L"Zu viele Dateien"},
    {failures::kPermissionDenied, L"Zugriff verweigert"},
    {failures::kDiskNotReady, L"Datenträger nicht bereit"},
    {failures::kRenameAcrossDrives, L"Umbenennen bei Angabe unterschiedlicher Laufwerke nicht möglich"},
    {failures::kPathFileAccess, L"Fehler beim Zugriff auf Pfad/Datei"},
    {failures::kPathNotFound, L"Pfad nicht gefunden"},
    {failures::kBadFileFormat, L"Ungültiges Dateiformat"},
    {failures::kResourceNotFound, L"Ressource nicht gefunden"},
    {failures::kObjectNotCreated, L"Objekterstellung durch ActiveX-Komponente nicht möglich"},
    {failures::kObjectError, L"Automatisierungsfehler"},
    {failures::kSaveFailed, L"Fehler beim Speichern in Datei"},
}};

}  // namespace

Failure failure(std::int32_t number) {
    for (const Entry& e : kTable) {
        if (e.number == number) return {number, e.text};
    }
    // The unknown number is kept, so the log still shows it beside the general text.
    return {number, L"Anwendungs- oder objektdefinierter Fehler"};
}

// Rethrows the active exception to sort it by type; called with none active, the bare throw would
// end the program.
Failure currentFailure() {
    try {
        throw;
    } catch (const Failure& f) {
        return f;
    } catch (const std::bad_alloc&) {
        return failure(failures::kOutOfMemory);
    } catch (...) {
        // Catches whatever is left, so the rethrown exception does not escape into the caller's
        // own catch block.
        return failure(failures::kInternalError);
    }
}

// Several system codes share one number: 80 and 183 both give 58, file exists.
Failure fileFailure(std::uint32_t systemError) {
    switch (systemError) {
    case 2:  // ERROR_FILE_NOT_FOUND
        return failure(failures::kFileNotFound);
    case 3:    // ERROR_PATH_NOT_FOUND
    case 123:  // ERROR_INVALID_NAME
    case 161:  // ERROR_BAD_PATHNAME
    case 206:  // ERROR_FILENAME_EXCED_RANGE
        return failure(failures::kPathNotFound);
    case 15:  // ERROR_INVALID_DRIVE
    case 21:  // ERROR_NOT_READY
        return failure(failures::kDiskNotReady);
    case 4:  // ERROR_TOO_MANY_OPEN_FILES
        return failure(failures::kTooManyFiles);
    case 32:  // ERROR_SHARING_VIOLATION
    case 33:  // ERROR_LOCK_VIOLATION
        // DeleteEndedProgram tries again on this number and on the default one, so moving a code
        // between cases changes what it retries.
        return failure(failures::kPermissionDenied);
    case 17:  // ERROR_NOT_SAME_DEVICE
        return failure(failures::kRenameAcrossDrives);
    case 39:   // ERROR_HANDLE_DISK_FULL
    case 112:  // ERROR_DISK_FULL
        return failure(failures::kDiskFull);
    case 80:   // ERROR_FILE_EXISTS
    case 183:  // ERROR_ALREADY_EXISTS
        return failure(failures::kFileExists);
    default:  // access denied (read-only file, a folder) and everything else
        return failure(failures::kPathFileAccess);
    }
}

}  // namespace platform
