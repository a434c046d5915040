#pragma once
// The system services that the cleaner uses. The real one calls Win32; tests
// put a fake one in its place to drive outcomes and inject failures.
//
// The declared system functions (path tests, process calls, folder picker,
// wave player) set recordedError from the system's last-error code right
// after each call, and nothing else sets it.
//
// The file services throw Failure when an operation does not succeed.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/failure.h"

namespace platform {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// The scripting runtime's FileSystemObject, one instance per use.
class FileSystemObject {
public:
    virtual ~FileSystemObject() = default;
    // Throws Failure when the question cannot be asked.
    virtual bool folderExists(const std::wstring& path) = 0;
    // Removes the folder with everything in it, read-only parts included.
    // A link or junction inside the tree is removed as a link, never entered.
    // Throws Failure when anything cannot be removed.
    virtual void deleteFolder(const std::wstring& path, bool force) = 0;
};

class System {
public:
    virtual ~System() = default;

    // The program-wide recorded system error code.
    std::int32_t recordedError = 0;

    // 8-bit text in the system code page, and back.
    virtual std::string toAnsi(const std::wstring& text) = 0;
    virtual std::wstring fromAnsi(const std::string& text) = 0;

    // shlwapi path tests; any value but 0 means yes.
    virtual std::int32_t PathFileExistsA(const std::string& path) = 0;
    virtual std::int32_t PathIsDirectoryA(const std::string& path) = 0;

    // kernel32 process calls.
    virtual std::uint32_t OpenProcess(std::uint32_t access, bool inherit, std::uint32_t processId) = 0;
    virtual std::int32_t GetExitCodeProcess(std::uint32_t process, std::uint32_t& exitCode) = 0;
    virtual std::int32_t CloseHandle(std::uint32_t handle) = 0;

    // shell32 folder picker. flags as in BROWSEINFOA::ulFlags; returns the item
    // list or 0. pathBuffer holds 512 bytes.
    virtual std::uintptr_t SHBrowseForFolderA(std::intptr_t owner, const std::string& title, std::uint32_t flags) = 0;
    virtual std::int32_t SHGetPathFromIDListA(std::uintptr_t itemList, char* pathBuffer) = 0;
    virtual void CoTaskMemFree(std::uintptr_t memory) = 0;

    // winmm wave player.
    virtual std::int32_t sndPlaySoundA(const void* sound, std::uint32_t flags) = 0;

    // Files, numbered as the program opens them. A name without a folder
    // resolves against the current directory.
    virtual int freeFile() = 0;
    virtual void openBinaryForWrite(const std::wstring& path, int fileNumber) = 0;
    virtual void writeBytes(int fileNumber, const Bytes& bytes) = 0;
    virtual void closeFile(int fileNumber) = 0;
    virtual void deleteFile(const std::wstring& path) = 0;
    // Moves a file, onto another drive too; a file of that name at the target
    // is replaced.
    virtual void renameFile(const std::wstring& from, const std::wstring& to) = 0;
    virtual void changeDirectory(const std::wstring& path) = 0;
    // The folder of the program's own executable, without a trailing backslash.
    virtual std::wstring exeFolder() = 0;
    // The path made absolute against the current directory, as it stands now.
    virtual std::wstring fullPath(const std::wstring& path) = 0;
    virtual Bytes loadResource(const std::wstring& type, int id) = 0;
    virtual Bytes loadResource(const std::wstring& type, const std::wstring& name) = 0;
    // The resource's data where the program holds it, for as long as it runs.
    virtual ByteView resourceView(const std::wstring& type, int id) = 0;
    virtual ByteView resourceView(const std::wstring& type, const std::wstring& name) = 0;

    // Starts the program at applicationPath with the whole command line and a
    // hidden window; returns the process id.
    virtual std::uint32_t startHidden(const std::wstring& applicationPath, const std::wstring& commandLine) = 0;

    // A new FileSystemObject; throws Failure when it cannot be created.
    virtual std::unique_ptr<FileSystemObject> createFileSystemObject() = 0;
};

}  // namespace platform
